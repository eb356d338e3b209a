// The match's player template shoots: its buttons are controls the game binds, a weapon it
// takes sits in the hand socket, and a shot from its orbit camera reaches a bot-like target
// ahead with the saved name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/match/PlayerCharacter.h"
#include "content/match/WeaponTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/ShootBehaviour.h"
#include "game/player/TargetDummy.h"
#include "support/TempDir.h"

TEST(ShootPlayerTemplate, ButtonsAreBoundControls) {
    Runtime rt;
    ShootBehaviour* shoot = BuildPlayerCharacter()->GetComponent<ShootBehaviour>();
    ASSERT_NE(shoot, nullptr);
    const std::vector<std::string> bound = KeyBindings::Default().ButtonNames();
    std::vector<std::string> used = {shoot->shootButton, shoot->reloadButton, shoot->dropButton,
                                     shoot->changeButton};
    used.insert(used.end(), std::begin(shoot->slotButtons), std::end(shoot->slotButtons));
    for (const std::string& b : used)
        EXPECT_NE(std::find(bound.begin(), bound.end(), b), bound.end()) << b;
}

TEST(ShootPlayerTemplate, AShotFromThePlayersCameraReachesATargetAhead) {
    TempDir dir;
    Runtime rt;
    PrefsSystem::Install(rt, dir.str());
    PhysicsSystem::Install(rt);
    InputSystem* input = InputSystem::Install(rt);
    PlayerPrefs::SetInt("InitValues", 1);
    PlayerPrefs::SetString("NAME", "Saved Name");
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
    GameObject* player = BuildPlayerCharacter();
    for (int i = 0; i < 30; ++i) rt.RunFrame();

    auto* shoot = player->GetComponent<ShootBehaviour>();
    EXPECT_EQ(player->GetComponent<BasicBehaviour>()->GetShoot(), shoot);
    GameObject* weapon =
        Instantiate(BuildWeaponTemplate(WeaponTable()[0]), Vec3::zero, Quat::identity);
    weapon->SetActive(true);
    auto* rifle = weapon->GetComponent<InteractiveWeapon>();
    rifle->SetEnabled(false);  // taken straight into the hand, never lying in the world
    shoot->AddWeapon(rifle);
    EXPECT_EQ(weapon->transform()->parent(), shoot->GunHolder.get());
    EXPECT_TRUE(shoot->gunMuzzle);

    rt.RunFrame();
    const Transform* cam = shoot->cam.get();
    ASSERT_NE(cam, nullptr);
    auto* dummy = TargetDummy::Place(cam->position() + cam->forward() * 15.f - Vector3(0, 0.9f, 0))
                      ->GetComponent<TargetDummy>();
    rt.RunFrame();
    // Holding fire raises the weapon from the hip; the first shot leaves once it is up.
    input->scripted().Press("Fire");
    for (int i = 0; i < 60 && dummy->hits.empty(); ++i) rt.RunFrame();
    input->scripted().Release("Fire");
    ASSERT_GE(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0].name, "Saved Name");
    EXPECT_EQ(dummy->hits[0].weaponID, WeaponTable()[0].WeaponID);
    EXPECT_FLOAT_EQ(dummy->hits[0].damage, WeaponTable()[0].bulletDamage);
}
