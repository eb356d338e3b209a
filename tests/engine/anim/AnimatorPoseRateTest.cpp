// Posing by distance from the main camera: far animators pose less often, but their state
// machines and events keep every frame, no time is lost to the pose, and IK between poses
// starts from the last pose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimatorFixture.h"
#include "engine/anim/PoseDriver.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"

namespace {
constexpr float kDt = 0.1f;

// Turns its bone by the time it has been given, so a pose shows how much time it covered.
class RecordingPoseDriver : public PoseDriver {
    ZF_COMPONENT(RecordingPoseDriver)
  public:
    RecordingPoseDriver() = default;
    Ref<Transform> bone;
    std::vector<int> posedAtPass;
    float posedTime = 0;
    int pass = 0;  // set by the test before each pass
    void ApplyPose(Animator&, float dt) override {
        posedTime += dt;
        posedAtPass.push_back(pass);
        if (bone) bone->SetLocalRotation(Quat::Euler(0, posedTime * 10.f, 0));
    }
};

struct Character {
    Animator* anim;
    RecordingPoseDriver* driver;
    Transform* spine;
};

struct PoseRateTest : ::testing::Test {
    Runtime rt;
    std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>("Test");
    std::vector<Character> characters;
    int pass = 0;

    PoseRateTest() {
        const int base = ctrl->AddLayer("Base");
        ctrl->AddState(base, "Idle").Length(1).Event(0.55f, "Step");
    }
    void AddCamera() {
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }
    Character& AddCharacter(float distance) {
        GameObject* go = GameObject::Create("Character");
        go->transform()->SetPosition({0, 0, distance});
        go->AddComponent<EventRecorder>();
        Transform* spine = GameObject::Create("Spine", go->transform())->transform();
        auto* driver = go->AddComponent<RecordingPoseDriver>();
        driver->bone = spine;
        auto* anim = go->AddComponent<Animator>();
        anim->runtimeAnimatorController = ctrl;
        anim->SetBoneTransform(HumanBodyBones::Spine, spine);
        characters.push_back({anim, driver, spine});
        return characters.back();
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            ++pass;
            for (Character& c : characters) c.driver->pass = pass;
            AnimationSystem::Install(rt)->AnimationPass(kDt);
        }
    }
};
}  // namespace

TEST_F(PoseRateTest, FartherCharactersPoseLessOftenWithoutLosingTime) {
    struct Case {
        float distance;
        int every;
    };
    const Case cases[] = {{5.f, 1}, {29.f, 1}, {30.f, 2}, {59.f, 2}, {60.f, 4}, {300.f, 4}};
    AddCamera();
    for (const Case& c : cases) AddCharacter(c.distance);
    Passes(16);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].distance);
        const RecordingPoseDriver& d = *characters[i].driver;
        ASSERT_FALSE(d.posedAtPass.empty());
        EXPECT_EQ(d.posedAtPass.front(), 1);  // the first pass always poses
        for (size_t k = 1; k < d.posedAtPass.size(); ++k)
            EXPECT_LE(d.posedAtPass[k] - d.posedAtPass[k - 1], cases[i].every);
        EXPECT_LE((int)d.posedAtPass.size(), 16 / cases[i].every + 1);
        // Every pass up to the last pose has reached the pose driver.
        EXPECT_NEAR(d.posedTime, kDt * (float)d.posedAtPass.back(), 1e-4f);
    }
}

TEST_F(PoseRateTest, WithoutACameraEveryCharacterPosesEveryPass) {
    Character& far = AddCharacter(500.f);
    Passes(6);
    EXPECT_EQ(far.driver->posedAtPass, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PoseRateTest, FarCharactersSpreadTheirPosesOverTheFrames) {
    AddCamera();
    for (int i = 0; i < 4; ++i) AddCharacter(100.f);
    Passes(1);
    for (int p = 2; p <= 9; ++p) {
        Passes(1);
        int posed = 0;
        for (Character& c : characters) posed += c.driver->posedAtPass.back() == p;
        EXPECT_EQ(posed, 1) << "pass " << p;
    }
}

TEST_F(PoseRateTest, StatesAndEventsKeepEveryPassBetweenPoses) {
    AddCamera();
    Character& far = AddCharacter(200.f);
    auto* rec = far.anim->GetComponent<EventRecorder>();
    Passes(5);
    EXPECT_EQ(rec->Count("Step"), 0);
    Passes(1);  // normalised time 0.6: past the event at 0.55
    EXPECT_EQ(rec->Count("Step"), 1);
    EXPECT_NEAR(far.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
}

TEST_F(PoseRateTest, BetweenPosesTheBonesAreBackAtTheLastPose) {
    AddCamera();
    Character& far = AddCharacter(200.f);
    Passes(1);
    const Quaternion posed = far.spine->localRotation();
    for (int i = 0; i < 3; ++i) {
        // What IK after the pass does to the bone.
        far.spine->SetLocalRotation(Quat::Euler(40.f, 0, 0));
        Passes(1);
        if (far.driver->posedAtPass.back() == pass) break;
        EXPECT_LT(Quat::Angle(far.spine->localRotation(), posed), 1e-3f);
    }
}

TEST_F(PoseRateTest, ARequestedPoseComesAtTheNextPassEvenFarAway) {
    AddCamera();
    Character& far = AddCharacter(200.f);
    Passes(4);  // posed at 1 and 4 (its place among the frames)
    far.anim->RequestPose();
    Passes(1);
    EXPECT_EQ(far.driver->posedAtPass.back(), 5);
    Passes(1);
    EXPECT_EQ(far.driver->posedAtPass.back(), 5);  // then back to its own rate
}
