// Hint volumes: the hint shows while the player is inside, stays hidden while the player is
// outside or someone else walks in, and closes for good after its delay of real time.
#include <gtest/gtest.h>

#include "content/match/HintVolumes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/HintManagement.h"

namespace {
// Ground, the hint's text panel (hidden), an extra object shown with the hint, and a hint
// volume 4 units wide around the origin. Characters stand on the ground, kinematic.
struct HintScene {
    Runtime rt;
    GameObject* info = nullptr;
    Text* text = nullptr;
    GameObject* extra = nullptr;
    GameObject* volume = nullptr;
    HintManagement* hint = nullptr;
    GameObject* player = nullptr;

    explicit HintScene(Vector3 playerAt) {
        PhysicsSystem::Install(rt);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        player = Character("Player", "Player", playerAt);

        info = GameObject::CreateWith<RectTransform>("InfoUI");
        text =
            GameObject::CreateWith<RectTransform>("Text", info->transform())->AddComponent<Text>();
        info->SetActive(false);
        extra = GameObject::Create("Arrow");
        extra->SetActive(false);

        volume = GameObject::Create("Hint");
        volume->SetActive(false);
        volume->layer = 2;
        volume->transform()->SetPosition({0, 1.5f, 0});
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->SetSize({4, 3, 4});
        hint = volume->AddComponent<HintManagement>();
        hint->message = "Tap an item in the list to pick it up";
        hint->InfoUI = info;
        hint->otherObj = extra;
        hint->Deley = 2.f;
        volume->SetActive(true);
    }
    GameObject* Character(const char* name, const char* tag, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        g->transform()->SetPosition(at);
        auto* c = g->AddComponent<CapsuleCollider>();
        c->SetCenter({0, 0.9f, 0});
        c->SetRadius(0.3f);
        c->SetHeight(1.8f);
        g->AddComponent<Rigidbody>()->SetKinematic(true);
        return g;
    }
    void Run(float seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) rt.RunFrame();
    }
};
}  // namespace

TEST(HintVolume, ShownInsideHiddenOutside) {
    struct Case {
        const char* what;
        Vector3 playerAt;
        bool shown;
    } cases[] = {
        {"player at the centre", {0, 0, 0}, true},
        {"player near the edge", {1.8f, 0, 0}, true},
        {"player outside", {5, 0, 0}, false},
        {"player far away", {40, 0, 40}, false},
    };
    for (const Case& c : cases) {
        HintScene scene(c.playerAt);
        scene.Run(0.5f);
        EXPECT_EQ(scene.info->activeSelf(), c.shown) << c.what;
        EXPECT_EQ(scene.extra->activeSelf(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(scene.text->text, scene.hint->message) << c.what;
        }
    }
}

TEST(HintVolume, SomeoneElseInsideShowsNothing) {
    HintScene scene({40, 0, 40});
    scene.Character("Bot", "Enemy", {0, 0, 0});
    scene.Run(0.5f);
    EXPECT_FALSE(scene.info->activeSelf());
}

TEST(HintVolume, ShowsOnceThenClosesAfterItsDelayEvenWhilePaused) {
    HintScene scene({0, 0, 0});
    scene.Run(0.5f);
    ASSERT_TRUE(scene.info->activeSelf());
    Time::SetTimeScale(0);  // the pause menu stops game time, not the hint's clock
    scene.Run(1.f);
    EXPECT_TRUE(scene.info->activeSelf()) << "still within its delay";
    scene.Run(0.6f);
    EXPECT_FALSE(scene.info->activeSelf());
    EXPECT_FALSE(scene.volume->activeSelf());
    Time::SetTimeScale(1);

    // Walking out and back in does not bring it back.
    scene.player->transform()->SetPosition({20, 0, 0});
    scene.Run(0.5f);
    scene.player->transform()->SetPosition({0, 0, 0});
    scene.Run(0.5f);
    EXPECT_FALSE(scene.info->activeSelf());
}

TEST(HintVolume, TheMatchPutsOneAtEverySpawnPointOutOfSightLines) {
    HintScene scene({40, 0, 40});
    Transform* spawns = GameObject::Create("playerSpawnPoints")->transform();
    const Vector3 points[] = {{-20, 0.1f, 0}, {20, 0.1f, 0}, {40, 0.1f, 40}};
    for (const Vector3& p : points) {
        Transform* t = GameObject::Create("SpawnPoint", spawns)->transform();
        t->SetPosition(p);
    }
    scene.volume->SetActive(false);  // only the match's volumes from here on
    BuildHintVolumes(spawns, scene.info);
    // Sight lines and shots pass through the volumes.
    for (const Vector3& p : points) {
        const Vector3 from = p + Vector3(-5, 2.5f, 0);  // over the player's head
        EXPECT_FALSE(Physics::Raycast(from, Vec3::right, 10.f)) << "at x " << p.x;
    }
    scene.Run(0.5f);
    EXPECT_TRUE(scene.info->activeSelf());
    EXPECT_EQ(scene.text->text, kSpawnHint);
}
