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

namespace {
// The match's player on flat ground with the first weapon of the table in its hands.
struct PlayerWithRifle {
    TempDir dir;
    Runtime rt;
    InputSystem* input = nullptr;
    GameObject* player = nullptr;
    ShootBehaviour* shoot = nullptr;
    InteractiveWeapon* rifle = nullptr;

    PlayerWithRifle() {
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetString("NAME", "Saved Name");
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        player = BuildPlayerCharacter();
        for (int i = 0; i < 30; ++i) rt.RunFrame();

        shoot = player->GetComponent<ShootBehaviour>();
        GameObject* weapon =
            Instantiate(BuildWeaponTemplate(WeaponTable()[0]), Vec3::zero, Quat::identity);
        weapon->SetActive(true);
        rifle = weapon->GetComponent<InteractiveWeapon>();
        rifle->SetEnabled(false);  // taken straight into the hand, never lying in the world
        shoot->AddWeapon(rifle);
    }
};
}  // namespace

TEST(ShootPlayerTemplate, AShotFromThePlayersCameraReachesATargetAhead) {
    PlayerWithRifle s;
    EXPECT_EQ(s.player->GetComponent<BasicBehaviour>()->GetShoot(), s.shoot);
    EXPECT_EQ(s.rifle->transform()->parent(), s.shoot->GunHolder.get());
    EXPECT_TRUE(s.shoot->gunMuzzle);

    s.rt.RunFrame();
    const Transform* cam = s.shoot->cam.get();
    ASSERT_NE(cam, nullptr);
    auto* dummy = TargetDummy::Place(cam->position() + cam->forward() * 15.f - Vector3(0, 0.9f, 0))
                      ->GetComponent<TargetDummy>();
    s.rt.RunFrame();
    // Holding fire raises the weapon from the hip; the first shot leaves once it is up.
    s.input->scripted().Press("Fire");
    for (int i = 0; i < 60 && dummy->hits.empty(); ++i) s.rt.RunFrame();
    s.input->scripted().Release("Fire");
    ASSERT_GE(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0].name, "Saved Name");
    EXPECT_EQ(dummy->hits[0].weaponID, WeaponTable()[0].WeaponID);
    EXPECT_FLOAT_EQ(dummy->hits[0].damage, WeaponTable()[0].bulletDamage);
}

TEST(ShootPlayerTemplate, TheReloadAnimationEndsTheReload) {
    PlayerWithRifle s;
    s.shoot->reloadTimeout = 30.f;  // only the animation's event can end it in time
    s.rifle->mag = 10;
    auto* anim = s.player->GetComponent<Animator>();
    s.input->scripted().Press("Reload");
    s.rt.RunFrame();
    s.input->scripted().Release("Reload");  // a reload starts as the button comes up
    s.rt.RunFrame();
    ASSERT_TRUE(anim->GetBool("Reload"));
    s.rt.RunSeconds(1.5);
    EXPECT_TRUE(anim->GetBool("Reload"));
    s.rt.RunSeconds(0.8);
    EXPECT_FALSE(anim->GetBool("Reload"));
}
