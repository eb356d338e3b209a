// The crosshair: centred on the screen at its picture size times DotSize, drawn while a
// picture is set and hidden without one.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tests/game/player/AimTestFixture.h"

namespace {
// Checks the crosshair first as plain arithmetic and then on a real canvas. PlaceCrosshair is
// called directly with screen and picture sizes. The fixture adds a canvas, an image and a
// generated picture to the aiming player, runs frames and reads back the image's enabled flag and
// rectangle.
struct PlaceCase {
    int width, height;
    Vector2 picture;
    float dotSize;
    CrosshairPlacement expected;
};

TEST(AimCrosshairTest, CentredAtItsScaledSizeWithTheScreenHalvedToWholePixels) {
    // For 1280x720, half the screen is (640, 360) and the picture is 64 * 0.5 = 32, so its corner
    // is at (640 - 16, 360 - 16) = (624, 344). A DotSize of 0 leaves an empty rectangle at the
    // centre.
    for (const PlaceCase& c : {
             PlaceCase{1280, 720, {64, 64}, 0.5f, {624, 344, 32, 32}},
             PlaceCase{1281, 721, {64, 64}, 0.5f, {624, 344, 32, 32}},  // odd sizes round down
             PlaceCase{800, 600, {40, 20}, 1.f, {380, 290, 40, 20}},
             PlaceCase{800, 600, {64, 64}, 0.f, {400, 300, 0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dot " << c.dotSize);
        const CrosshairPlacement p =
            AimBehaviour::PlaceCrosshair(c.width, c.height, c.picture, c.dotSize);
        EXPECT_FLOAT_EQ(p.left, c.expected.left);
        EXPECT_FLOAT_EQ(p.top, c.expected.top);
        EXPECT_FLOAT_EQ(p.width, c.expected.width);
        EXPECT_FLOAT_EQ(p.height, c.expected.height);
    }
}

struct CrosshairFixture : AimFixture {
    Image* image = nullptr;
    CrosshairFixture() {
        UISystem::Install(rt);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* g = GameObject::Create("Crosshair", canvas->transform());
        g->AddComponent<RectTransform>();
        image = g->AddComponent<Image>();
        // The base fixture has already run Start, so the image and picture set here must be picked
        // up by later frames.
        aim->crosshairImage = image;
        auto tex = std::make_shared<Texture>();
        tex->width = tex->height = 64;
        tex->rgba.assign(64 * 64 * 4, 255);
        aim->crosshair = Sprite::Create(tex);
    }
};

TEST(AimCrosshairTest, ShownWithAPictureAtTheScreenCentreAndHiddenWithout) {
    CrosshairFixture f;
    f.rt.RunFrame();
    EXPECT_TRUE(f.image->enabled());
    EXPECT_EQ(f.image->sprite, f.aim->crosshair);
    auto* rt = f.image->gameObject()->GetComponent<RectTransform>();
    // The fixture leaves DotSize at its initial value; 64 px shown as 32 means that it is 0.5.
    EXPECT_EQ(rt->sizeDelta, Vector2(32, 32));
    // Its top-left corner 16 px left of and above the centre.
    EXPECT_EQ(rt->offsetMin(), Vector2(-16, -16));
    EXPECT_EQ(rt->offsetMax(), Vector2(16, 16));

    f.aim->crosshair = nullptr;  // the shooting behaviour may clear it
    f.rt.RunFrame();
    // The image component is switched off, and a frame has to run before the change shows.
    EXPECT_FALSE(f.image->enabled());
}

TEST(AimCrosshairTest, ShownWhetherOrNotAiming) {
    CrosshairFixture f;
    // Checked both with the weapon raised and after it is lowered, with the picture left in place
    // throughout.
    f.script().Press("Aim");
    f.RunFor(0.3f);
    ASSERT_TRUE(f.aim->aim);
    EXPECT_TRUE(f.image->enabled());
    f.script().Release("Aim");
    f.RunFor(0.3f);
    EXPECT_TRUE(f.image->enabled());
}
}  // namespace
