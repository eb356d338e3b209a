// The HUD's weapon panel: the counts label, one pip per magazine bullet coloured full,
// empty or hidden, the weapon's picture, and the panel shown only with a weapon in hand.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"

namespace {
// Pip i is the i-th child of the bulletMag object, so the index must be below the child count and
// that child must carry an Image, whose colour is read without a null check.
Color PipColour(const WeaponUIManager* panel, int i) {
    return panel->bulletMag->transform()->GetChild(i)->gameObject()->GetComponent<Image>()->color;
}

// Channels are compared exactly, with no tolerance, because the panel is expected to assign one of
// its colours unchanged and not to blend them. A pip of -1 marks a check of the panel's own colour
// fields.
void ExpectColour(Color got, Color want, int pip) {
    EXPECT_EQ(got.r, want.r) << "pip " << pip;
    EXPECT_EQ(got.g, want.g) << "pip " << pip;
    EXPECT_EQ(got.b, want.b) << "pip " << pip;
    EXPECT_EQ(got.a, want.a) << "pip " << pip;
}
}  // namespace

TEST(WeaponPanelTest, LabelAndPipsFollowMagazineCapacityAndReserve) {
    struct Case {
        int left, fullMag, reserve;
        const char* label;
    } cases[] = {
        {12, 30, 48, "12/48"},
        {0, 30, 0, "0/0"},
        {30, 30, 90, "30/90"},
        {7, 7, 28, "7/28"},
        {0, 0, 0, "0/0"},
        {WeaponTestScene::kPips + 3, WeaponTestScene::kPips + 3, 5, "35/5"},  // more than pips
    };
    WeaponTestScene s;
    s.rt.RunFrame();
    const Color full = s.panel->bulletColor, empty = s.panel->emptyBulletColor;
    ExpectColour(full, Color(1, 1, 1, 1), -1);
    ExpectColour(empty, Color(0, 0, 0, 1), -1);
    ExpectColour(s.panel->nobulletColor, Color(0, 0, 0, 0), -1);
    // One panel serves all the rows, so each update must also clear what the row before left
    // behind: after 30/90 fills pips 0 to 29, the 7/28 row has to hide pips 7 to 29 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        s.panel->UpdateWeaponHUD(nullptr, c.left, c.fullMag, c.reserve);
        EXPECT_EQ(s.panel->totalBulletsHud->text, c.label);
        for (int i = 0; i < WeaponTestScene::kPips; ++i) {
            // With 12 of 30 left, pips 0 to 11 are full, 12 to 29 empty and the rest transparent.
            // With 35 of 35 every one of the 32 pips is full, and only the label shows the true
            // count.
            const Color want = i < c.left ? full : i < c.fullMag ? empty : Color(0, 0, 0, 0);
            ExpectColour(PipColour(s.panel, i), want, i);
        }
    }
}

TEST(WeaponPanelTest, ShowsTheWeaponPictureAndKeepsItWithoutANewOne) {
    WeaponTestScene s;
    s.rt.RunFrame();
    auto rifle = std::make_shared<Sprite>(), pistol = std::make_shared<Sprite>();
    s.panel->UpdateWeaponHUD(rifle, 1, 1, 1);
    EXPECT_EQ(s.panel->weaponHud->sprite, rifle);
    s.panel->UpdateWeaponHUD(nullptr, 1, 1, 1);
    EXPECT_EQ(s.panel->weaponHud->sprite, rifle);
    // A second real sprite shows that the picture is replaced whenever one is given, and not fixed
    // by the first call.
    s.panel->UpdateWeaponHUD(pistol, 1, 1, 1);
    EXPECT_EQ(s.panel->weaponHud->sprite, pistol);
}

TEST(WeaponPanelTest, HiddenUntilAWeaponIsInHandAndFollowsItsShots) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0}, 12, 48);
    s.rt.RunFrame();
    EXPECT_FALSE(s.panel->gameObject()->activeSelf());
    // The later checks read s.panel, so they say something about this weapon only if it drives
    // that same panel.
    ASSERT_EQ(w->weaponHud.get(), s.panel);

    w->Toggle(true);
    EXPECT_TRUE(s.panel->gameObject()->activeSelf());
    EXPECT_EQ(s.panel->weaponHud->sprite, w->sprite);
    EXPECT_EQ(s.panel->totalBulletsHud->text, "12/48");
    w->Shoot();
    EXPECT_EQ(s.panel->totalBulletsHud->text, "11/48");
    // The shot takes the magazine from 12 to 11, so pip 11 turns from full to empty, while pip 12
    // lies beyond the capacity and stays hidden.
    ExpectColour(PipColour(s.panel, 11), s.panel->emptyBulletColor, 11);
    ExpectColour(PipColour(s.panel, 12), s.panel->nobulletColor, 12);
    // The bullets move when the reload starts; the panel shows them when it ends.
    w->StartReload();
    // The weapon already holds 12 and 47 here, one bullet having moved from the reserve, but the
    // label is refreshed only by EndReload.
    EXPECT_EQ(s.panel->totalBulletsHud->text, "11/48");
    w->EndReload();
    EXPECT_EQ(s.panel->totalBulletsHud->text, "12/47");
    w->Toggle(false);
    EXPECT_FALSE(s.panel->gameObject()->activeSelf());
}
