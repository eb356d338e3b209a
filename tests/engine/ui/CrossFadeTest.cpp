// Colour cross-fades: stepped by game or real time, alpha kept when asked.
#include "UITestScene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {
using CrossFadeTest = UITestScene;

void ExpectColor(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-3f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-3f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-3f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-3f) << what;
}
}  // namespace

TEST_F(CrossFadeTest, RealTimeFadeRunsWhileGameTimeIsStopped) {
    Canvas* canvas = MakeCanvas();
    Image* unscaled = MakeImage("Unscaled", canvas, {0, 0}, {10, 10});
    Image* scaled = MakeImage("Scaled", canvas, {0, 0}, {10, 10});
    unscaled->SetCanvasRenderColor({1, 1, 1, 0.5f});
    Time::SetTimeScale(0);
    unscaled->CrossFadeColor({0, 0, 0, 0}, 1.0f, true, false);
    scaled->CrossFadeColor({0, 0, 0, 0}, 1.0f, false, true);
    rt.RunFrames(30);  // half a second of real time at 60 fps
    ExpectColor(unscaled->canvasRenderColor(), {0.5f, 0.5f, 0.5f, 0.5f}, "halfway, alpha kept");
    ExpectColor(scaled->canvasRenderColor(), {1, 1, 1, 1}, "game time stopped");
    rt.RunFrames(40);
    ExpectColor(unscaled->canvasRenderColor(), {0, 0, 0, 0.5f}, "done, alpha kept");
    EXPECT_FALSE(unscaled->isTweening());
    Time::SetTimeScale(1);
    rt.RunFrames(61);
    ExpectColor(scaled->canvasRenderColor(), {0, 0, 0, 0}, "game-time fade done");
}

TEST_F(CrossFadeTest, ImmediateReplacingAndDrawnColours) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("I", canvas, {0, 0}, {10, 10});
    img->color = {0.5f, 1, 1, 1};
    img->CrossFadeColor({1, 0, 0, 1}, 0, true, true);
    ExpectColor(img->canvasRenderColor(), {1, 0, 0, 1}, "zero duration is at once");
    img->CrossFadeColor({0, 0, 1, 1}, 1, true, true);
    rt.RunFrames(6);
    img->CrossFadeAlpha(0, 0, true);  // a new fade replaces the running one
    rt.RunFrames(60);
    Color c = img->canvasRenderColor();
    EXPECT_NEAR(c.a, 0, 1e-4f);
    EXPECT_GT(c.r, 0.85f);  // the colour fade stopped about a tenth of the way
    // Drawn colour: graphic colour x renderer colour x canvas groups' alpha.
    img->SetCanvasRenderColor({1, 0.5f, 1, 1});
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    ExpectColor(img->drawColor(), {0.5f, 0.5f, 1, 0.5f}, "drawn");
    // Text runs carry the text colour; the renderer multiplies by drawTint.
    Text* t = MakeRect("T", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    t->color = {0, 1, 0, 1};
    t->text = "a<color=red>b</color>";
    ASSERT_EQ(t->runs().size(), 2u);
    ExpectColor(t->runs()[0].color, {0, 1, 0, 1}, "base run");
    ExpectColor(t->drawTint(), {1, 1, 1, 0.5f}, "tint");
    t->richText = false;
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].text, "a<color=red>b</color>");
}
