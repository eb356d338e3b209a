// A profile whose ints sit at the ends of the int range (a damaged or edited store) plays a
// whole match: start, a paid kill, the rank-up, and the win's and the loss's rewards. The
// sanitizer build runs this too, where any overflow aborts.
#include <gtest/gtest.h>

#include <climits>

#include "HudParts.h"
#include "MatchFixture.h"
#include "game/ads/adManager.h"
#include "game/persistence/ProfileKeys.h"
#include "game/player/ClothManager.h"

namespace {
void SetEveryIntKey(int value) {
    for (const ProfileKey& k : ProfileKeys())
        if (std::holds_alternative<int SavePlayerData::*>(k.field))
            PlayerPrefs::SetInt(k.key, value);
}

// Two outfit pieces for a slot list, so the dressing walks real lists.
std::vector<Ref<GameObject>> TwoPieces(const char* name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);
    return {g, GameObject::Create(std::string(name) + "2", parent)};
}
}  // namespace

TEST(ExtremeProfileTest, AMatchPlaysThroughWithEveryIntAtEitherEndOfTheRange) {
    struct Case {
        int value;
        int bots;
        const char* levelShown;
        int coinAfterKill, rankAfterKill;
        bool ranksUp;
        int coinAfterEnd;
    } cases[] = {
        // Coins stop at INT_MAX, the rank-up takes 500 and the rank stays at the top.
        {INT_MAX, 40, "2147483647", INT_MAX - 500, INT_MAX, true, INT_MAX - 500},
        // Deep in debt: no rank-up; the end's saturated reward brings the coins to 14.
        {INT_MIN, 20, "-2147483647", INT_MIN + 15, INT_MIN, false, 14},
    };
    for (const Case& c : cases) {
        for (bool won : {true, false}) {
            SCOPED_TRACE(std::to_string(c.value) + (won ? " win" : " loss"));
            MatchOptions o;
            o.spawnEnemy = !won;  // a win is set up by hand below
            MatchFixture m(o);
            SetEveryIntKey(c.value);
            Text* level = NewText("Level");
            Text* coin = NewText("Coin");
            m.gc->level = level;
            m.gc->coin = coin;
            m.gc->Kill = NewText("Kill");
            RewerdMsg* msg = NewRewardPanel();
            m.gc->RMSG = msg;
            m.gc->gameObject()->AddComponent<adManager>()->CompleteAd = true;
            ClothManager* cloths = m.player->gameObject()->AddComponent<ClothManager>();
            Transform* model = m.player->transform();
            cloths->Head = TwoPieces("head", model);
            cloths->Jackets = TwoPieces("jacket", model);
            cloths->Pants = TwoPieces("pant", model);
            cloths->Shoes = TwoPieces("shoe", model);
            cloths->HatsHelmet = TwoPieces("hat", model);
            cloths->Mask = TwoPieces("mask", model);

            m.RunFor(0.5f);
            EXPECT_EQ(level->text, c.levelShown);
            for (auto* list : {&cloths->Head, &cloths->Jackets, &cloths->Pants, &cloths->Shoes,
                               &cloths->HatsHelmet, &cloths->Mask})
                EXPECT_FALSE((*list)[1]->activeSelf()) << "no slot value names an item";
            if (!won) {
                m.RunUntil(11.5f);
                ASSERT_EQ(m.Of(MatchEventType::MatchStart).size(), 1u);
                EXPECT_EQ(m.Of(MatchEventType::MatchStart)[0].count, c.bots);
                EXPECT_FALSE(m.Of(MatchEventType::BotRelease).empty());
            }

            m.gc->addCoin(15);
            EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coinAfterKill);
            EXPECT_EQ(PlayerPrefs::GetInt("Rank"), c.rankAfterKill);
            EXPECT_EQ(m.Of(MatchEventType::RankUp).size(), c.ranksUp ? 1u : 0u);
            EXPECT_EQ(level->text, c.levelShown);

            // Enough kills that every reward passes the int range.
            m.gc->KILL = INT_MAX - 1;
            if (won)
                m.gc->SpawnFinished = true;
            else
                m.player->Health = -1;
            m.RunFor(4.f);
            auto end = m.Of(MatchEventType::MatchEnd);
            ASSERT_EQ(end.size(), 1u);
            EXPECT_EQ(end[0].result, won ? "win" : "lose");
            EXPECT_EQ(end[0].kill, INT_MAX);
            EXPECT_EQ(end[0].ad, INT_MAX);
            EXPECT_EQ(end[0].total, INT_MAX);
            EXPECT_EQ(msg->Total->text, "X 2147483647");
            EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coinAfterEnd);
            EXPECT_EQ(m.gc->KILL, INT_MAX);
        }
    }
}
