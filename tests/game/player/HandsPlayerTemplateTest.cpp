// The match's player with its hands, step sounds and kerb steps: standing is silent, walking
// on flat ground plays footsteps near the camera.
#include <gtest/gtest.h>

#include <string>

#include "content/match/PlayerCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/LimbIK.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/HandsManager.h"
#include "game/player/MFootsteps.h"
#include "game/player/SlopeController.h"
#include "support/TempDir.h"

namespace {
// The constructor installs prefs, physics, input and audio before it builds the ground, the save
// data and the match's player, then runs half a second so the player comes to rest. One test looks
// at the components the player was built with. The other pushes the scripted "Vertical" axis and
// counts footsteps in the audio log, so input, movement, animation and sound are exercised
// together.
struct PlayerOnGround {
    // Members are destroyed in reverse order, so declaring the folder before the runtime keeps it
    // alive until the runtime that was given its path is gone.
    TempDir dir;
    Runtime rt;
    InputSystem* input = nullptr;
    AudioSystem* audio = nullptr;
    GameObject* player = nullptr;

    PlayerOnGround() {
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        audio = AudioSystem::Install(rt);
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        player = BuildPlayerCharacter();
        RunFor(0.5f);  // settles on the ground
    }
    void RunFor(float seconds) {
        // The small margin in the loop absorbs rounding: if the summed frame times stop a hair
        // short of the end, no extra frame is run.
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) rt.RunFrame();
    }
    int StepsHeard() const {
        int n = 0;
        // Only sounds played at a point whose names begin with "Footstep_" count, so the player's
        // other sounds cannot raise the number.
        for (const PlayedSound& p : audio->played())
            if (p.atPoint && p.clip.rfind("Footstep_", 0) == 0) ++n;
        return n;
    }
};
}  // namespace

TEST(HandsPlayerTemplate, CarriesHandsFootstepsAndKerbSteps) {
    PlayerOnGround s;
    auto* hands = s.player->GetComponent<HandsManager>();
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->rf && hands->rfElbow);
    EXPECT_EQ(hands->limb.get(), s.player->GetComponent<LimbIK>());
    EXPECT_FALSE(hands->limb->enabled()) << "the hands' pass solves it, not every frame";
    EXPECT_EQ(hands->anim.get(), s.player->GetComponent<Animator>());
    auto* steps = s.player->GetComponent<MFootsteps>();
    ASSERT_NE(steps, nullptr);
    // Three is the fewest that lets the picker avoid both the last clip and the previous one:
    // after the first, the second remains.
    EXPECT_GE(steps->stepClips.size(), 3u);
    EXPECT_TRUE(steps->Cam) << "found the match camera";
    EXPECT_NE(s.player->GetComponent<SlopeController>(), nullptr);
}

TEST(HandsPlayerTemplate, StandingIsSilentAndWalkingIsHeard) {
    PlayerOnGround s;
    // Drops whatever was logged while the player settled, such as a landing.
    s.audio->ClearPlayed();
    s.RunFor(2.f);
    EXPECT_EQ(s.StepsHeard(), 0);
    s.input->scripted().SetAxis("Vertical", 1.f);
    s.RunFor(4.f);
    EXPECT_GE(s.StepsHeard(), 4);
}
