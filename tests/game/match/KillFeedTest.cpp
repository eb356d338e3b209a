// Kill-feed rows: icons, order, and expiry on real time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/match/KillFEED.h"
#include "game/match/Killer.h"

namespace {
// A feed container whose child 0 is the inactive template row, plus the Killer that adds rows from
// it. The runtime is the first member, so it exists before the constructor body creates objects.
struct Feed {
    Runtime rt;
    Killer* killer;
    GameObject* container;
    std::vector<std::shared_ptr<Sprite>> guns;
    std::shared_ptr<Sprite> zone = std::make_shared<Sprite>();
    Feed() {
        for (int i = 0; i < 3; ++i) guns.push_back(std::make_shared<Sprite>());
        container = GameObject::Create("KillFeed");
        GameObject* row = GameObject::Create("Row", container->transform());
        KillFEED* f = row->AddComponent<KillFEED>();
        f->GunSprite = guns;
        f->ZoneICON = zone;
        f->name1 = GameObject::Create("Name1", row->transform())->AddComponent<Text>();
        f->name2 = GameObject::Create("Name2", row->transform())->AddComponent<Text>();
        f->Gun = GameObject::Create("Gun", row->transform())->AddComponent<Image>();
        row->SetActive(false);
        killer = GameObject::Create("Killer")->AddComponent<Killer>();
        killer->KillFeed = row;
    }
    KillFEED* Row(int i) const {
        // Index 0 is the template, so the first added row is Row(1).
        return container->transform()->GetChild(i)->gameObject()->GetComponent<KillFEED>();
    }
    int rows() const { return container->transform()->childCount() - 1; }  // the template stays
};
}  // namespace

TEST(KillFeedTest, RowsShowNamesAndIcons) {
    Feed f;
    // 100 lies outside the three gun sprites and the row is expected to show the zone icon, while
    // index 0 below gives guns[0].
    f.killer->addFeed("ZONE", "<color=red>Bot</color>", 100);
    f.killer->addFeed("Hero", "Victim", 0);
    // Must stop the test on failure, since Row(1) and Row(2) would otherwise ask for children that
    // do not exist.
    ASSERT_EQ(f.rows(), 2);
    // Two deaths in the same frame: two rows in call order, after the template.
    KillFEED* zone = f.Row(1);
    KillFEED* shot = f.Row(2);
    EXPECT_EQ(zone->name1->text, "ZONE");
    EXPECT_EQ(zone->name2->text, "<color=red>Bot</color>");
    EXPECT_EQ(zone->Gun->sprite, f.zone);
    EXPECT_EQ(shot->name1->text, "Hero");
    EXPECT_EQ(shot->Gun->sprite, f.guns[0]);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_FALSE(f.killer->KillFeed->activeSelf());
}

TEST(KillFeedTest, RowsExpireAfterFourSecondsOfRealTimeEvenWhilePaused) {
    Feed f;
    // Game time now stands still, so only a timer on real time can remove the row.
    Time::SetTimeScale(0.f);
    f.killer->addFeed("A", "B", 1);
    // At 60 frames a second this is 3 s, short of the 4 s lifetime. The next 65 frames bring it to
    // 245, about 4.08 s, which leaves five frames of slack.
    f.rt.RunFrames(60 * 3);
    EXPECT_EQ(f.rows(), 1);
    f.rt.RunFrames(60 + 5);
    EXPECT_EQ(f.rows(), 0);
    // Confirms that the row went although game time did not move.
    EXPECT_EQ(Time::time(), 0.f);
    Time::SetTimeScale(1.f);
}
