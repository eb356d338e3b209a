// The match's weapon templates with the match HUD: every weapon starts without a complaint,
// settles, lists itself in the HUD's pickup list and fills the weapon panel when taken.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"
#include "content/match/MatchHud.h"
#include "content/match/WeaponTable.h"
#include "engine/core/Instantiate.h"
#include "support/LogCapture.h"

// Takes each row of the weapon table through the whole path in a fresh scene: a copy of its
// template is placed in the air, falls, is listed beside the player and is taken by a tap on its
// button. The weapon, the match HUD and the scene's inventory must work together, and the counts
// expected on the panel come from the same table row.
TEST(WeaponTemplateTest, EveryWeaponWorksWithTheMatchHud) {
    for (const WeaponData& data : WeaponTable()) {
        SCOPED_TRACE(data.label);
        WeaponTestScene s;
        DestroyImmediate(GameObject::Find("CF2-FPP-Rig"));  // the match's own HUD instead
        MatchHud hud = BuildMatchHud({}, nullptr, {}, nullptr);
        // This pointer is shared by the whole program, so each pass must aim it at its own HUD's
        // panel before the weapon starts.
        GameController::wepaonsUI = hud.weaponPanel;
        GameObject* templates = GameObject::Create("Templates");
        GameObject* weapon = Instantiate(BuildWeaponTemplate(data, templates->transform()));
        // The copy is positioned before it is activated, so it starts its fall from y = 2.
        weapon->transform()->SetPosition({0, 2, 0});
        weapon->SetActive(true);
        auto* w = weapon->GetComponent<InteractiveWeapon>();
        s.PlayerAt({1, 0, 0});

        LogCapture log;
        // The fall from 2 to 0.2 takes 0.45 seconds at 4 units per second, about 27 of these 60
        // frames, which leaves time to settle and be listed.
        s.rt.RunFrames(60);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
        EXPECT_EQ(weapon->name, data.label);
        EXPECT_TRUE(w->grounded);
        EXPECT_NEAR(weapon->transform()->position().y, 0.2f, 2e-3f);
        ASSERT_TRUE(w->button);
        EXPECT_EQ(w->button->transform()->parent()->gameObject()->name, "Content");
        EXPECT_EQ(w->button->GetComponent<Image>()->sprite, w->icon);
        EXPECT_TRUE(w->icon);

        w->button->GetComponent<Button>()->onClick.Invoke();
        s.rt.RunFrame();
        ASSERT_EQ(s.inventory->taken.size(), 1u);
        WeaponUIManager* panel = hud.weaponPanel;
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(panel->weaponHud->sprite, w->sprite);
        EXPECT_EQ(panel->totalBulletsHud->text,
                  std::to_string(data.mag) + "/" + std::to_string(data.totalBullets));
        // A pip for every bullet of the magazine.
        ASSERT_GE(panel->bulletMag->transform()->childCount(), data.mag);
        // The last bullet's pip has index mag - 1, and the child count asserted above makes that
        // index valid.
        Image* last = panel->bulletMag->transform()
                          ->GetChild(data.mag - 1)
                          ->gameObject()
                          ->GetComponent<Image>();
        EXPECT_EQ(last->color.a, panel->bulletColor.a);
    }
}
