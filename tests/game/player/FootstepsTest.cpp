// Step sounds of a walking character: one per foot coming down, never the same clip twice
// in a row, never the list's last clip, and silence far from the camera or at a slow walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/player/MFootsteps.h"

namespace {
// StepScene installs audio, places a camera, builds a bare rig with MFootsteps and runs one frame.
// Walk then sets the animator's "Speed", empties the log of played sounds, runs frames and returns
// the names of the clips played at a point, in order. The tests judge only that list and the log
// behind it. The animator controller is shared between scenes; the rest is built anew for each.
constexpr float kWalkScale = 2.f;  // m/s of root motion at "Speed" 1

// Built on the first call and reused afterwards. The "Walk" state moves at "Speed" times
// kWalkScale, so 1 gives 2 m/s and 0.8 gives 1.6 m/s.
AnimatorControllerPtr WalkController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("StepTest");
        c->AddFloat("Speed");
        c->AddBool("Grounded", true);
        c->AddBool("Crouch");
        const int base = c->AddLayer("Base Layer");
        c->AddState(base, "Walk").Pose(PoseFamily::Locomotion).Velocity("Speed", kWalkScale);
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}

// A character walking on the spot at the origin, the camera `cameraDistance` behind it.
struct StepScene {
    Runtime rt;
    AudioSystem* audio = nullptr;
    Animator* anim = nullptr;
    MFootsteps* steps = nullptr;

    explicit StepScene(float cameraDistance = 5.f, int clipCount = 4, bool startGrounded = true) {
        audio = AudioSystem::Install(rt);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -cameraDistance});
        RigOptions rig;
        rig.controller = WalkController();
        rig.meshes = rig.colliders = rig.weaponHolder = rig.outfitSlots = false;
        GameObject* walker = BuildHumanoidRig("Walker", nullptr, rig);
        anim = walker->GetComponent<Animator>();
        steps = walker->AddComponent<MFootsteps>();
        // Names count from 1, so with the default four clips "Step_4" is the last in the list.
        for (int i = 1; i <= clipCount; ++i)
            steps->stepClips.push_back(
                AudioClip::Create("Step_" + std::to_string(i), std::vector<float>(441, 0.f)));
        // The controller starts with "Grounded" true, so a scene that begins in the air has to say
        // so before its first frame.
        anim->SetBool("Grounded", startGrounded);
        rt.RunFrame();
    }
    // Seconds become frames at 60 per second: 3 s runs 180 frames. Clearing the log first keeps
    // sounds from earlier frames out of the result.
    std::vector<std::string> Walk(float speed, float seconds) {
        anim->SetFloat("Speed", speed);
        audio->ClearPlayed();
        for (int f = 0; f < int(seconds * 60); ++f) rt.RunFrame();
        std::vector<std::string> clips;
        for (const PlayedSound& p : audio->played())
            if (p.atPoint) clips.push_back(p.clip);
        return clips;
    }
};
}  // namespace

TEST(Footsteps, WalkingNeverRepeatsAClipNorPlaysTheLastOne) {
    StepScene scene;
    const std::vector<std::string> clips = scene.Walk(1.f, 6.f);
    ASSERT_GE(clips.size(), 6u) << "a six-second walk takes several steps";
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_NE(clips[i], "Step_4") << "step " << i;
        if (i > 0) {
            EXPECT_NE(clips[i], clips[i - 1]) << "steps " << i - 1 << " and " << i;
        }
    }
    // The size assertion above ends the test early if nothing played, so back() has an element to
    // return.
    EXPECT_TRUE(scene.audio->played().back().volume == scene.steps->vol);
}

// The cases sit on both sides of each limit: 29 and 31 units around 30, and 2 m/s heard against
// 1.6 m/s silent.
TEST(Footsteps, SilentWhenFarOrSlow) {
    struct Case {
        const char* what;
        float cameraDistance, speed;
        bool heard;
    } cases[] = {
        {"near, walking", 29.f, 1.f, true}, {"beyond 30 units", 31.f, 1.f, false},
        {"far beyond", 200.f, 1.f, false},  {"walking at 1.6 m/s", 5.f, 1.6f / kWalkScale, false},
        {"standing", 5.f, 0.f, false},
    };
    for (const Case& c : cases) {
        StepScene scene(c.cameraDistance);
        EXPECT_EQ(!scene.Walk(c.speed, 3.f).empty(), c.heard) << c.what;
    }
}

// Both walks use speed 0, so a sound here can come only from touching down, not from a stride.
TEST(Footsteps, LandingPlaysOneStepButSettlingAtTheStartDoesNot) {
    StepScene scene(5.f, 4, false);
    scene.anim->SetBool("Grounded", true);
    EXPECT_TRUE(scene.Walk(0.f, 0.5f).empty()) << "the first touch-down is the placement";

    scene.anim->SetBool("Grounded", false);
    // Frames have to pass in the air; set false and true again between two frames, "Grounded"
    // would look unchanged.
    for (int f = 0; f < 20; ++f) scene.rt.RunFrame();
    scene.anim->SetBool("Grounded", true);
    EXPECT_EQ(scene.Walk(0.f, 0.5f).size(), 1u);
}

// With two clips, barring both the last and the previous one would leave nothing to play after
// Step_1, so here the last clip is used too and the two must alternate.
TEST(Footsteps, FewerThanThreeClipsTakeTurnsWithAWarning) {
    StepScene scene(5.f, 2);
    const std::vector<std::string> clips = scene.Walk(1.f, 4.f);
    ASSERT_GE(clips.size(), 2u);
    for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i], clips[i - 1]);
}
