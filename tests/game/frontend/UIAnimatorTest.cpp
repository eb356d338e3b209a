// The menu's UI animators: the colour pulse and the spin, drift and breathing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/frontend/UIColorAnimator.h"
#include "game/frontend/UIMoveRotate.h"
#include "support/LogCapture.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 0.5f};
constexpr Color kBlue{0, 0, 1, 0.25f};

void ExpectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 0.03f) << what;
    EXPECT_NEAR(got.g, want.g, 0.03f) << what;
    EXPECT_NEAR(got.b, want.b, 0.03f) << what;
    EXPECT_NEAR(got.a, want.a, 0.03f) << what;
}

Color Mix(const Color& a, const Color& b, float t, bool alpha) {
    Color c = Color::Lerp(a, b, t);
    if (!alpha) c.a = a.a;
    return c;
}

// A pulsing object whose image sits on a child, as on the menu's buttons. The animator is
// added disabled so a test sets its fields before the first enable.
struct PulseScene {
    Runtime rt;
    GameObject* button = nullptr;
    Image* image = nullptr;
    UIColorAnimator* pulse = nullptr;

    explicit PulseScene(bool useAlpha, float delaySec = 1) {
        UISystem::Install(rt);
        button = GameObject::Create("PlayButton");
        image = GameObject::Create("Glow", button->transform())->AddComponent<Image>();
        pulse = button->AddComponent<UIColorAnimator>();
        pulse->SetEnabled(false);
        pulse->color1 = kRed;
        pulse->color2 = kBlue;
        pulse->delaySec = delaySec;
        pulse->UseAlpha = useAlpha;
        pulse->SetEnabled(true);
    }
    ~PulseScene() { Time::SetTimeScale(1); }
    // Runs until the game clock reads `seconds` (60 frames a second).
    void RunTo(double seconds) {
        while (Time::timeAsDouble() + 1e-6 < seconds) rt.RunFrame();
    }
};
}  // namespace

TEST(UIColorAnimatorTest, FadesToColor1ThenColor2WithWaitsBetween) {
    for (bool useAlpha : {false, true}) {
        SCOPED_TRACE(useAlpha ? "UseAlpha" : "rgb only");
        PulseScene s(useAlpha);
        // Alpha follows the targets only with UseAlpha; without it the image keeps its own.
        const Color red = Mix(kWhite, kRed, 1, useAlpha);
        const Color blue = Mix(kWhite, kBlue, 1, useAlpha);
        s.RunTo(0.5);
        ExpectColor(s.image->canvasRenderColor(), Mix(kWhite, kRed, 0.5f, useAlpha), "halfway");
        s.RunTo(0.98);
        ExpectColor(s.image->canvasRenderColor(), red, "color1 reached");
        s.RunTo(1.5);
        ExpectColor(s.image->canvasRenderColor(), Mix(red, blue, 0.5f, true), "toward color2");
        s.RunTo(1.98);
        ExpectColor(s.image->canvasRenderColor(), blue, "color2 reached");
        s.RunTo(2.98);
        ExpectColor(s.image->canvasRenderColor(), red, "and back to color1");
    }
}

TEST(UIColorAnimatorTest, DisablingStopsThePulseAndEnablingStartsAgainWithColor1) {
    PulseScene s(true);
    s.RunTo(1.5);  // halfway to color2
    s.pulse->SetEnabled(false);
    s.RunTo(5);
    // The fade under way ends at color2; no later fade follows.
    ExpectColor(s.image->canvasRenderColor(), kBlue, "stopped after the running fade");

    // The image is found anew: the old one is gone, a new one took its place.
    s.image->gameObject()->SetActive(false);
    Image* fresh = GameObject::Create("NewGlow", s.button->transform())->AddComponent<Image>();
    s.pulse->SetEnabled(true);
    const double start = Time::timeAsDouble();
    s.RunTo(start + 0.5);
    ExpectColor(fresh->canvasRenderColor(), Mix(kWhite, kRed, 0.5f, true), "color1 first");
    ExpectColor(s.image->canvasRenderColor(), kBlue, "the old image is left alone");
    s.RunTo(start + 1.5);
    ExpectColor(fresh->canvasRenderColor(), Mix(kRed, kBlue, 0.5f, true), "then color2");
}

TEST(UIColorAnimatorTest, TheFadeRunsWhileTheGameIsPaused) {
    PulseScene s(true);
    Time::SetTimeScale(0);
    s.rt.RunFrames(30);  // half a second of real time
    ExpectColor(s.image->canvasRenderColor(), Mix(kWhite, kRed, 0.5f, true), "halfway");
    s.rt.RunFrames(240);
    // The wait after the fade is game time, so the pulse holds at color1 while paused.
    ExpectColor(s.image->canvasRenderColor(), kRed, "color1, no color2 while paused");
}

TEST(UIColorAnimatorTest, ANonPositiveDelaySwitchesOncePerFrame) {
    for (float delay : {0.f, -1.f}) {
        SCOPED_TRACE(delay);
        PulseScene s(true, delay);
        ExpectColor(s.image->canvasRenderColor(), kRed, "color1 at once");
        for (int frame = 1; frame <= 4; ++frame) {
            s.rt.RunFrame();
            ExpectColor(s.image->canvasRenderColor(), frame % 2 ? kBlue : kRed,
                        "frame " + std::to_string(frame));
        }
    }
}

TEST(UIColorAnimatorTest, NoImageIsALogLine) {
    Runtime rt;
    UISystem::Install(rt);
    LogCapture log;
    GameObject::Create("Bare")->AddComponent<UIColorAnimator>();
    rt.RunFrames(3);
    EXPECT_TRUE(log.Contains("UIColorAnimator on Bare: no image to tint"));
}

namespace {
struct MoveScene {
    Runtime rt;
    UIMoveRotate* mover = nullptr;
    explicit MoveScene(const Vector3& at = Vec3::zero) {
        GameObject* go = GameObject::Create("Badge");
        go->transform()->SetPosition(at);
        mover = go->AddComponent<UIMoveRotate>();
    }
    Transform* t() const { return mover->transform(); }
};

void ExpectVector(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}
}  // namespace

TEST(UIMoveRotateTest, BreathingStartsAtOneWithAFlatZ) {
    MoveScene s;
    s.mover->useScale = true;
    s.mover->scale = 0.5f;
    s.mover->scaleSpeed = 3;
    s.rt.RunFrame();
    // The first scale comes from v = 0, before v advances.
    EXPECT_EQ(s.t()->localScale(), Vector3(1, 1, 0));
    const float dt = Time::deltaTime();
    EXPECT_FLOAT_EQ(s.mover->v, 3 * dt);
    s.rt.RunFrame();
    const float want = std::sin(3 * dt) * 0.5f + 1;
    ExpectVector(s.t()->localScale(), {want, want, 0}, "second frame");
    s.rt.RunFrames(30);
    EXPECT_EQ(s.t()->localScale().z, 0.f);
}

TEST(UIMoveRotateTest, DriftSnapsBackOnlyBeyondResetDist) {
    const Vector3 start{5, 1, 0};
    struct Case {
        const char* what;
        bool wrap;
        Vector3 offset;
        bool snapsBack;
    } cases[] = {
        {"inside", true, {1, 0, 0}, false},
        {"exactly resetDist", true, {0, 2, 0}, false},
        {"beyond", true, {2.5f, 0, 0}, true},
        {"beyond, wrapping off", false, {2.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveScene s(start);
        s.mover->ResetDist = c.wrap;
        s.mover->resetDist = 2;
        s.rt.RunFrame();
        EXPECT_EQ(s.mover->stPos, start);
        s.t()->SetPosition(start + c.offset);
        s.rt.RunFrame();
        EXPECT_EQ(s.t()->position(), c.snapsBack ? start : start + c.offset);
    }
}

TEST(UIMoveRotateTest, TurnsAndMovesInItsOwnAxes) {
    // Both objects are yawed 90 degrees, so their own forward is world +x and their own
    // x axis world -z.
    MoveScene turning;
    turning.t()->SetEulerAngles({0, 90, 0});
    turning.mover->roateSpeed = {90, 0, 0};
    MoveScene moving;
    moving.t()->SetEulerAngles({0, 90, 0});
    moving.mover->moveSpeed = {0, 0, 2};
    for (int i = 0; i < 60; ++i) turning.rt.RunFrame();  // one second
    for (int i = 0; i < 30; ++i) moving.rt.RunFrame();   // half a second
    // A pitch about its own x tips its forward down; about the world x it would stay +x.
    ExpectVector(turning.t()->forward(), Vec3::down, "pitched about its own x");
    ExpectVector(moving.t()->position(), {1, 0, 0}, "moved along its own forward");
}
