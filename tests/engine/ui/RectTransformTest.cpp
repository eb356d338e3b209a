// Placement of rectangles: anchors, pivots, canvas scale, rotation and scale.
#include "UITestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "support/LogCapture.h"

namespace {
using RectTransformTest = UITestScene;

void ExpectRect(const Rect& a, const Rect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndScalePlaceTheRectangle) {
    struct Case {
        const char* name;
        // size is added to the span between the anchors: the stretched case spans 1280 and takes
        // -20, which leaves 1260, and the centred pivot splits the rest into 10 on each side.
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        float scale;
        // y counts upwards from the bottom edge. In the top left case the pivot sits at 720 - 20 =
        // 700 and the rectangle hangs 50 below it, so y is 650.
        Rect canvas;  // canvas pixels
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {590, 335, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, 1, {10, 650, 100, 50}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         1,
         {10, 20, 1260, 680}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, 1, {0, 5, 1280, 30}},
        {"canvas scale 2 halves the canvas",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 100},
         2,
         {540, 260, 100, 100}},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas(c.name, c.scale);
        RectTransform* rt = MakeRect("r", canvas, c.pos, c.size);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        ExpectRect(rt->canvasRect(), c.canvas, c.name);
        Rect s = c.canvas;
        // Screen pixels are canvas pixels times the scale: the last case, 540, 260 and 100 wide at
        // scale 2, lands at 1080, 520 and 200 wide.
        ExpectRect(rt->screenRect(),
                   {s.x * c.scale, s.y * c.scale, s.width * c.scale, s.height * c.scale}, c.name);
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentAndItsRotationAndScale) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("p", canvas, {100, 0}, {200, 200});
    RectTransform* child = MakeRect("c", parent, {50, 0}, {20, 20});
    ExpectRect(child->canvasRect(), {640 + 100 + 50 - 10, 360 - 10, 20, 20}, "plain");

    parent->SetLocalEulerAngles({0, 0, 90});  // about the parent's pivot
    Rect r = child->canvasRect();
    // The parent's pivot is at 740, 360, so the child's offset of 50, 0 turns to 50 straight above
    // or below it. fabs leaves the direction of the turn open.
    EXPECT_NEAR(r.center().x, 740, 1e-3f);
    EXPECT_NEAR(std::fabs(r.center().y - 360), 50, 1e-3f);
    EXPECT_TRUE(child->ContainsScreenPoint(r.center()));
    EXPECT_FALSE(child->ContainsScreenPoint({790, 360}));  // where it was before turning

    // The turn is undone first so that scale acts alone: about 740 the offset of 50 becomes 100
    // and the size of 20 becomes 40.
    parent->SetLocalEulerAngles({0, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    ExpectRect(child->canvasRect(), {740 + 100 - 20, 360 - 20, 40, 40}, "scaled");
}

TEST_F(RectTransformTest, ScreenSizeAndScalerDecideTheCanvas) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    scaler->matchWidthOrHeight = 0.5f;
    ui->SetScreenSize(1920, 1080);
    // 1920 / 640 and 1080 / 360 are both 3, so the match weight cannot change the result.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 3.f);
    RectTransform* full = MakeRect("full", canvas, {0, 0}, {0, 0});
    full->StretchToParent();
    ExpectRect(full->canvasRect(), {0, 0, 640, 360}, "canvas pixels");
    ExpectRect(full->screenRect(), {0, 0, 1920, 1080}, "screen pixels");
    ExpectRect(full->screenRectTopDown(), {0, 0, 1920, 1080}, "top down");

    LogCapture log;
    // A zero width is refused with a log message, and the size set before stays.
    ui->SetScreenSize(0, 100);
    EXPECT_TRUE(log.Contains("screen size"));
    EXPECT_EQ(ui->screenWidth(), 1920);
}
