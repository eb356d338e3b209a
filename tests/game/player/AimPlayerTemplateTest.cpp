// The match's player aims with its own animation controller and camera: hip fire raises
// "Aim", and auto-aim finds the bots of the match's bot group, built before the player.
#include <gtest/gtest.h>

#include "content/match/PlayerCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bots/AIController.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/AimBehaviour.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/ThirdPersonOrbitCam.h"
#include "support/TempDir.h"

namespace {
// Builds the match's real player instead of the movement fixture's and lets it find its own
// camera, animator and bot group. The order of setup matters: systems first, then the ground and
// the saved data, then the bot group, and the player last. The test then adds one bot, fires, and
// checks that the weapon rises, the camera turns and the weapon is lowered again.
struct MatchPlayer {
    TempDir dir;
    Runtime rt;
    GameObject* group = nullptr;
    GameObject* player = nullptr;
    AimBehaviour* aim = nullptr;

    MatchPlayer() {
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        InputSystem::Install(rt);
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 m high, so a centre at -0.5 puts its top at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        group = GameObject::Create("EnemysGroup");
        player = BuildPlayerCharacter();
        aim = player->GetComponent<AimBehaviour>();
        // Gives the player half a second to start and settle before a test reads its position.
        RunFor(0.5f);
    }
    void RunFor(float seconds) {
        // The small margin in the loop keeps rounding in the summed time from adding an extra
        // frame.
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) rt.RunFrame();
    }
    void HoldFire(float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) {
            // Called before each frame, as continuous fire keeps the hip-fire window from running
            // out.
            aim->Shoot();
            rt.RunFrame();
        }
    }
};
}  // namespace

TEST(AimPlayerTemplate, HipFireRaisesAimAndTurnsTheCameraToABotOfTheGroup) {
    MatchPlayer s;
    ASSERT_NE(s.aim, nullptr);
    EXPECT_EQ(s.aim->Enemys.get(), s.group);

    GameObject* bot = GameObject::Create("Bot", s.group->transform());
    // 15 m ahead and 2 m to the right in the player's own frame, so the test does not depend on
    // which way the player faces.
    const Vector3 ahead = s.player->transform()->position() +
                          s.player->transform()->rotation() * Vector3(2.f, 0.f, 15.f);
    bot->transform()->SetPosition(ahead);
    bot->AddComponent<AIController>();
    s.rt.RunFrame();

    auto* anim = s.player->GetComponent<Animator>();
    auto* orbit = s.player->GetComponent<BasicBehaviour>()->GetCamScript();
    ASSERT_TRUE(anim && orbit);
    const float yaw = orbit->GetH();
    s.HoldFire(0.5f);
    EXPECT_TRUE(anim->GetBool("Aim"));
    // DeltaAngle takes the shortest arc, so a yaw that wraps past 360 still compares correctly.
    EXPECT_GT(Mathf::DeltaAngle(yaw, orbit->GetH()), 1.f) << "turned right, toward the bot";

    // Longer than the roughly one second that the weapon stays up after the last shot.
    s.RunFor(1.5f);
    EXPECT_FALSE(anim->GetBool("Aim"));
}
