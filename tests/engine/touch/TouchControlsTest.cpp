// Touch controls: the stick's deflection, the look pad's per-frame movement, buttons that
// never stay held, and fingers kept apart by pointer id.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "TouchScene.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchLookPad.h"
#include "engine/touch/TouchStick.h"

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Goes through VirtualInput, as game code does, so the tests cover the path from pointer event to
// named axis and not just the control's own value.
Vector2 Axes() {
    return {VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")};
}

// Reads the look axes in Update of every frame, by frame number.
class LookReader : public Behaviour {
    ZF_COMPONENT(LookReader)
  public:
    // Keyed by frame number, so a test can ask for one exact frame and tell a value that lasted
    // one frame from one that lingered.
    std::map<int64_t, Vector2> seen;
    void Update() override {
        seen[Time::frameCount()] = {VirtualInput::GetAxis("Mouse X"),
                                    VirtualInput::GetAxis("Mouse Y")};
    }
};
}  // namespace

TEST(TouchStickTest, AxesFollowTheOffsetOverTheRadiusClampedToOne) {
    // With the stick's radius of 100, {-60, 80} has length 100 and divides to {-0.6, 0.8}. {300,
    // 400} has length 500, so it is scaled down to length 1 as {0.6, 0.8}; clamping x and y
    // separately would give {1, 1} and bend the direction.
    struct {
        Vector2 offset;
        Vector2 expect;
    } cases[] = {
        {{0, 0}, {0, 0}},           {{50, 0}, {0.5f, 0}},
        {{0, -50}, {0, -0.5f}},     {{100, 0}, {1, 0}},  // at the radius
        {{-60, 80}, {-0.6f, 0.8f}},                      // at the radius on a slant
        {{300, 400}, {0.6f, 0.8f}},                      // beyond: the same direction at length 1
        {{0, -5000}, {0, -1}},
    };
    TouchScene s;
    TouchStick* stick = s.Add<TouchStick>("Stick", {0, 0});
    // One stick and one pointer id serve the whole table, so a case that failed to let go would
    // spoil the next one.
    for (auto& c : cases) {
        // Pressing on the stick's centre makes the offset from the press and the offset from the
        // centre the same.
        s.events->PointerDown(1, TouchScene::kCentre);
        s.events->PointerMove(1, TouchScene::kCentre + c.offset);
        Vector2 got = Axes();
        EXPECT_NEAR(got.x, c.expect.x, 1e-6f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(got.y, c.expect.y, 1e-6f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(glm::length(got), 1.f + 1e-6f);
        s.events->PointerUp(1, TouchScene::kCentre + c.offset);
        EXPECT_EQ(Axes(), Vector2(0, 0)) << "released";
        EXPECT_EQ(stick->value(), Vector2(0, 0));
    }
}

// The radius is in the control's own units: it grows with the canvas's scale and with the
// control's, as the layout editor's size slider sets it; the knob shows the deflection.
TEST(TouchStickTest, RadiusGrowsWithTheCanvasAndTheControlScale) {
    // The pixels needed for full deflection are 100 times both scales. At canvas scale 2 that is
    // 200, so 100 pixels give 0.5; at control scale 1.5 it is 150, so 75 give 0.5 and 150 give 1.
    // Scales 2 and 0.5 cancel out, and 50 pixels give 0.5.
    struct {
        float canvasScale, controlScale;
        float pixels;  // pointer offset to the right
        float expect;
    } cases[] = {
        {2, 1, 100, 0.5f},
        {1, 1.5f, 75, 0.5f},
        {1, 1.5f, 150, 1},
        {2, 0.5f, 50, 0.5f},
    };
    for (auto& c : cases) {
        TouchScene s;
        s.canvas->scaleFactor = c.canvasScale;
        TouchStick* stick = s.Add<TouchStick>("Stick", {0, 0});
        stick->transform()->SetLocalScale({c.controlScale, c.controlScale, 1});
        // The cast holds because CreateWith makes the object with a RectTransform as its
        // transform.
        RectTransform* knob = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Knob", stick->transform())->transform());
        stick->knob = knob;
        s.events->PointerDown(1, TouchScene::kCentre);
        s.events->PointerMove(1, TouchScene::kCentre + Vector2(c.pixels, 0));
        EXPECT_NEAR(Axes().x, c.expect, 1e-5f) << c.canvasScale << " " << c.controlScale;
        // The knob is a child of the stick and inherits its scale, so its position is in unscaled
        // units: half deflection puts it at half of radius whatever the scales are.
        EXPECT_NEAR(knob->anchoredPosition.x, c.expect * stick->radius, 1e-3f);
        s.events->PointerUp(1, TouchScene::kCentre);
        EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0)) << "the knob comes back on release";
    }
}

TEST(TouchStickTest, DeflectionOfOddInputIsNeverOutOfRange) {
    // A radius that is zero, negative or NaN, or an offset that isn't finite, gives the centre and
    // not a division by zero or a NaN axis. In the last row, squaring 3e38 or dividing it by 1e-30
    // would overflow a float, yet the result has to be the diagonal at length 1, about 0.707 on
    // both axes.
    struct {
        Vector2 offset;
        float radius;
        Vector2 expect;
    } cases[] = {
        {{10, 0}, 0, {0, 0}},
        {{10, 0}, -5, {0, 0}},
        {{10, 0}, kNaN, {0, 0}},
        {{kNaN, 0}, 100, {0, 0}},
        {{INFINITY, 0}, 100, {0, 0}},
        {{3e38f, 3e38f}, 1e-30f, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // no overflow
    };
    for (auto& c : cases) {
        Vector2 v = TouchStick::Deflection(c.offset, c.radius);
        EXPECT_NEAR(v.x, c.expect.x, 1e-6f) << c.offset.x << " r " << c.radius;
        EXPECT_NEAR(v.y, c.expect.y, 1e-6f) << c.offset.x << " r " << c.radius;
    }
}

TEST(TouchStickTest, NonFinitePositionsAreIgnoredAndAReleaseThereStillLetsGo) {
    TouchScene s;
    s.Add<TouchStick>("Stick", {0, 0});
    s.events->PointerDown(1, TouchScene::kCentre);
    s.events->PointerMove(1, TouchScene::kCentre + Vector2(50, 0));
    // One bad coordinate is enough for the whole move to be dropped, even though the other one is
    // usable.
    s.events->PointerMove(1, {kNaN, 360});
    s.events->PointerMove(1, {640, INFINITY});
    // The last good move still counts: 50 over a radius of 100.
    EXPECT_NEAR(Axes().x, 0.5f, 1e-6f);
    // A release can't be ignored as a move is, or the stick would stay deflected with no finger on
    // it.
    s.events->PointerUp(1, {kNaN, kNaN});
    EXPECT_EQ(Axes(), Vector2(0, 0));
    // A press at NaN takes nothing.
    s.events->PointerDown(2, {kNaN, kNaN});
    EXPECT_FALSE(s.events->IsPointerDown(2));
}

TEST(TouchLookPadTest, DragMovementReachesTheLookAxesForOneFrame) {
    TouchScene s;
    TouchLookPad* pad = s.Add<TouchLookPad>("LookPad", {0, 0});
    pad->sensitivity = 0.5f;
    LookReader* reader = GameObject::Create("Reader")->AddComponent<LookReader>();
    s.rt.RunFrame();
    s.events->PointerDown(4, TouchScene::kCentre);
    // Movement between frames, as the desktop polls it: both moves add up.
    s.events->PointerMove(4, TouchScene::kCentre + Vector2(4, 2));
    // Positions are absolute, so the two moves add up to {10, -6} from the press; times the
    // sensitivity of 0.5 that is {5, -3}.
    s.events->PointerMove(4, TouchScene::kCentre + Vector2(10, -6));
    // Taken before the frames run, so the reader's entries at next and next + 1 are the two frames
    // that follow the moves.
    const int64_t next = Time::frameCount() + 1;
    s.rt.RunFrames(2);
    // Indexing a map adds a zero entry for a missing key, so the frame's presence is checked
    // before its value is read.
    ASSERT_TRUE(reader->seen.count(next));
    EXPECT_FLOAT_EQ(reader->seen[next].x, 5.f);
    EXPECT_FLOAT_EQ(reader->seen[next].y, -3.f);
    EXPECT_EQ(reader->seen[next + 1], Vector2(0, 0)) << "movement is read in one frame only";

    // Another pointer sliding over the pad does not move the view.
    s.events->PointerDown(5, TouchScene::kCentre + Vector2(30, 30));
    s.events->PointerMove(5, TouchScene::kCentre + Vector2(60, 60));
    // Pointer 4 lifts where it last was, so its release adds no movement that could hide what
    // pointer 5 did.
    s.events->PointerUp(4, TouchScene::kCentre + Vector2(10, -6));
    s.rt.RunFrame();
    EXPECT_EQ(reader->seen[Time::frameCount()], Vector2(0, 0));
    // Pointer 5 is still down over the pad, but it didn't take over the hold when pointer 4 let
    // go.
    EXPECT_FALSE(pad->pressed());
}

TEST(TouchButtonTest, PressAndReleaseDriveTheNamedButton) {
    TouchScene s;
    TouchButton* jump = s.Add<TouchButton>("Jump", {0, 0});
    jump->buttonName = "Jump";
    s.rt.RunFrame();
    s.events->PointerDown(1, TouchScene::kCentre);
    // The held state changes with the pointer event itself, with no frame in between; the down and
    // up edges below are looked at after a frame has run.
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    s.rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    s.events->PointerUp(1, TouchScene::kCentre);
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    s.rt.RunFrame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
}

TEST(TouchButtonTest, AHeldButtonIsReleasedWhateverEndsTheHold) {
    // A button left held would keep acting with no finger on it, so each way a hold can end has a
    // case here. Some end the control, some its parents, and some the pointer or the event system
    // that feeds it.
    struct {
        const char* what;
        std::function<void(TouchScene&, TouchButton*)> end;
    } cases[] = {
        {"control disabled", [](TouchScene&, TouchButton* b) { b->SetEnabled(false); }},
        {"object deactivated",
         [](TouchScene&, TouchButton* b) { b->gameObject()->SetActive(false); }},
        {"parent deactivated",
         [](TouchScene& s, TouchButton*) { s.canvas->gameObject()->SetActive(false); }},
        {"control destroyed",
         [](TouchScene& s, TouchButton* b) {
             Destroy(b);
             // The frame gives the destruction time to take effect before the button is checked.
             s.rt.RunFrame();
         }},
        {"object destroyed",
         [](TouchScene& s, TouchButton* b) {
             Destroy(b->gameObject());
             s.rt.RunFrame();
         }},
        {"pointer cancelled", [](TouchScene& s, TouchButton*) { s.events->PointerCancel(1); }},
        {"event system disabled", [](TouchScene& s, TouchButton*) { s.events->SetEnabled(false); }},
        {"released off the control",
         [](TouchScene& s, TouchButton*) {
             // The release happens far from the control, so it has to reach the object that was
             // pressed and not whatever lies under the pointer.
             s.events->PointerUp(1, {5, 5});
         }},
    };
    for (auto& c : cases) {
        TouchScene s;
        TouchButton* fire = s.Add<TouchButton>("Fire", {0, 0});
        s.events->PointerDown(1, TouchScene::kCentre);
        // No buttonName is set, so the control drives its default, "Fire1". The assert makes sure
        // there is a hold to end; without it the checks below could pass for nothing.
        ASSERT_TRUE(VirtualInput::GetButton("Fire1")) << c.what;
        c.end(s, fire);
        EXPECT_FALSE(VirtualInput::GetButton("Fire1")) << c.what;
        // A further frame shows that the hold isn't put back by an update.
        s.rt.RunFrame();
        EXPECT_FALSE(VirtualInput::GetButton("Fire1")) << c.what;
        // The pointer's later release (if it is still known) changes nothing.
        s.events->PointerUp(1, TouchScene::kCentre);
        EXPECT_FALSE(VirtualInput::GetButton("Fire1")) << c.what;
    }
}

TEST(TouchButtonTest, SceneUnloadReleasesAHeldButton) {
    TouchScene s;
    // The builder points s.events and s.canvas at the objects of the loaded scene, so the press
    // below goes through that scene's own event system.
    s.rt.RegisterScene(0, {"Controls", [&s](Scene&) {
                               s.events =
                                   GameObject::Create("EventSystem")->AddComponent<EventSystem>();
                               s.canvas = TouchScene::MakeCanvas();
                               s.Add<TouchButton>("Fire", {0, 0});
                           }});
    s.rt.RegisterScene(1, {"Empty", [](Scene&) {}});
    s.rt.LoadSceneImmediate(0);
    s.events->PointerDown(1, TouchScene::kCentre);
    ASSERT_TRUE(VirtualInput::GetButton("Fire1"));
    s.rt.LoadScene(1);
    // LoadScene is followed by a frame, and the button is checked once that frame has made the
    // switch.
    s.rt.RunFrame();
    EXPECT_FALSE(VirtualInput::GetButton("Fire1"));
}

TEST(TouchButtonTest, ACopyOfAHeldButtonIsNotHeld) {
    TouchScene s;
    TouchButton* fire = s.Add<TouchButton>("Fire", {0, 0});
    s.events->PointerDown(1, TouchScene::kCentre);
    // The copy is made in the middle of a press, when the original's fields say it is held. No
    // pointer ever pressed the copy, so that state must not come along.
    GameObject* copy = Instantiate(fire->gameObject(), s.canvas->transform());
    TouchButton* copied = copy->GetComponent<TouchButton>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->pressed());
    // Disabling the copy does not let go of the original's hold.
    copied->SetEnabled(false);
    // Disabling a held control releases its button, so a copy that believed it was held would
    // release "Fire1" under the original's finger.
    EXPECT_TRUE(VirtualInput::GetButton("Fire1"));
}

TEST(TouchControlsTest, TwoPointersHoldStickAndButtonApart) {
    TouchScene s;
    s.Add<TouchStick>("Stick", {-400, -150});
    TouchButton* fire = s.Add<TouchButton>("Fire", {400, -150});
    const Vector2 stickCentre = TouchScene::kCentre + Vector2(-400, -150);
    // The controls are 800 apart, so neither press can land on the other one.
    const Vector2 fireCentre = TouchScene::kCentre + Vector2(400, -150);

    s.events->PointerDown(1, stickCentre);
    s.events->PointerDown(2, fireCentre);
    s.events->PointerMove(1, stickCentre + Vector2(0, 50));
    // The fire finger moving (even onto the stick) neither moves the stick nor lets go.
    s.events->PointerMove(2, stickCentre + Vector2(80, 0));
    // The stick shows just its own finger's 50 over 100. Had it followed the fire finger, x would
    // be 0.8.
    EXPECT_NEAR(Axes().y, 0.5f, 1e-6f);
    EXPECT_NEAR(Axes().x, 0.f, 1e-6f);
    EXPECT_TRUE(VirtualInput::GetButton("Fire1"));

    // Lifting the stick finger keeps fire held; lifting the fire finger releases it.
    s.events->PointerUp(1, stickCentre + Vector2(0, 50));
    EXPECT_EQ(Axes(), Vector2(0, 0));
    EXPECT_TRUE(fire->pressed());
    // The finger lifts over the stick, yet the fire button is what lets go: a hold belongs to the
    // pointer id, not to the place of release.
    s.events->PointerUp(2, stickCentre + Vector2(80, 0));
    EXPECT_FALSE(VirtualInput::GetButton("Fire1"));
}

TEST(TouchControlsTest, UnknownPointerIdsChangeNothing) {
    TouchScene s;
    s.Add<TouchStick>("Stick", {0, 0});
    // None of these ids was pressed, so there is no hold to end and no drag to continue. The move
    // passes right over the stick and still must not deflect it.
    s.events->PointerUp(77, TouchScene::kCentre);
    s.events->PointerCancel(78);
    s.events->PointerMove(79, TouchScene::kCentre + Vector2(50, 0));
    EXPECT_EQ(Axes(), Vector2(0, 0));
}

TEST(TouchControlsTest, KeysAndTouchControlsAddUp) {
    TouchScene s;
    s.Add<TouchStick>("Stick", {-400, 0});
    s.Add<TouchButton>("Jump", {400, 0})->buttonName = "Jump";
    const Vector2 stickCentre = TouchScene::kCentre + Vector2(-400, 0);
    const Vector2 jumpCentre = TouchScene::kCentre + Vector2(400, 0);

    s.input->KeyEvent(KeyCode::D, true);
    s.events->PointerDown(1, stickCentre);
    s.events->PointerMove(1, stickCentre + Vector2(-30, 0));
    // The key gives 1 and the stick gives -30 over 100, so the sum is 0.7.
    EXPECT_NEAR(Axes().x, 0.7f, 1e-6f);
    s.events->PointerMove(1, stickCentre + Vector2(90, 0));
    // Here the parts are 1 and 0.9; their sum of 1.9 is cut to 1.
    EXPECT_NEAR(Axes().x, 1.f, 1e-6f) << "the sum is clamped";
    s.events->PointerUp(1, stickCentre + Vector2(90, 0));
    // The release takes away just the stick's share. If the clamped sum were stored and 0.9
    // subtracted from it, 0.1 would be left.
    EXPECT_NEAR(Axes().x, 1.f, 1e-6f) << "the key still holds the axis";

    // Space and the touch button both hold "Jump": it is up only once both let go.
    s.input->KeyEvent(KeyCode::Space, true);
    s.events->PointerDown(2, jumpCentre);
    s.input->KeyEvent(KeyCode::Space, false);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    s.events->PointerUp(2, jumpCentre);
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}
