// Coins, ranks, the rank-up banner and the reward panel.
#include <gtest/gtest.h>

#include "HudParts.h"
#include "MatchFixture.h"

namespace {
// Runs a match without enemies from a chosen saved rank and coin count, with texts and a banner
// attached to the game controller. Payments go in through addCoin, and the results are read back
// from the saved preferences, the HUD texts and the banner's active state. The constructor runs
// one frame after attaching the HUD, so the first checks already see filled texts. The last test
// needs no match and drives the reward panel alone.
struct ProgressionFixture : MatchFixture {
    Text *coin, *level, *kill;
    GameObject* banner;
    explicit ProgressionFixture(int rank, int coins) : MatchFixture(Options(rank, coins)) {
        coin = NewText("Coin");
        level = NewText("Level");
        kill = NewText("Kill");
        banner = GameObject::Create("LevelUp");
        banner->SetActive(false);
        gc->coin = coin;
        gc->level = level;
        gc->Kill = kill;
        gc->levelUPGUI = banner;
        rt.RunFrame();
    }
    // Static because it is called while the base class is being constructed, before this object's
    // own members exist.
    static MatchOptions Options(int rank, int coins) {
        MatchOptions o;
        o.rank = rank;
        o.coin = coins;
        o.spawnEnemy = false;
        return o;
    }
    int SavedRank() const { return PlayerPrefs::GetInt("Rank"); }
    int SavedCoin() const { return PlayerPrefs::GetInt("Coin"); }
};
}  // namespace

TEST(ProgressionTest, CoinsNeededToLeaveEachRank) {
    // Indexed by rank 0 to 11. Rank -1 is looked up as 0, so a negative saved rank also needs 100
    // coins.
    const int expected[] = {100, 150, 200, 250, 300, 380, 400, 450, 400, 400, 500, 500};
    for (int rank = -1; rank <= 11; ++rank) {
        ProgressionFixture f(rank, 0);
        EXPECT_EQ(f.gc->levelUp, expected[std::max(rank, 0)]) << "rank " << rank;
    }
}

TEST(ProgressionTest, AKillThatCrossesTheThresholdRaisesTheRank) {
    ProgressionFixture f(0, 90);
    EXPECT_EQ(f.coin->text, "90 / 100");
    EXPECT_EQ(f.level->text, "1");
    // 90 + 15 = 105 reaches 100, so 100 is taken and 5 carry over towards the 150 of rank 1. The
    // level text shows the rank plus one.
    f.gc->addCoin(15);
    EXPECT_EQ(f.SavedRank(), 1);
    EXPECT_EQ(f.SavedCoin(), 5);
    EXPECT_EQ(f.coin->text, "5 / 150");
    EXPECT_EQ(f.level->text, "2");
    EXPECT_EQ(f.kill->text, "1");
    // The banner: 1 s later, for 5 s.
    f.RunFor(0.95f);
    EXPECT_FALSE(f.banner->activeSelf());
    f.RunFor(0.1f);
    EXPECT_TRUE(f.banner->activeSelf());
    // This brings the time since the payment to 5.85 s, just short of 1 + 5 s; the next 0.2 s
    // passes it.
    f.RunFor(4.8f);
    EXPECT_TRUE(f.banner->activeSelf());
    f.RunFor(0.2f);
    EXPECT_FALSE(f.banner->activeSelf());
}

TEST(ProgressionTest, OnePaymentRaisesTheRankByOneAtMost) {
    ProgressionFixture f(0, 0);
    f.gc->addCoin(300);
    EXPECT_EQ(f.SavedRank(), 1);
    EXPECT_EQ(f.SavedCoin(), 200);
    // The 200 left over already covers the 150 for rank 1, but the threshold is tested once per
    // call. An empty payment triggers the next test and leaves 200 - 150 = 50.
    f.gc->addCoin(0);
    EXPECT_EQ(f.SavedRank(), 2);
    EXPECT_EQ(f.SavedCoin(), 50);
}

TEST(ProgressionTest, ALossWithThreeKillsCountsTheRewardAsAFourthPayment) {
    ProgressionFixture f(0, 0);
    RewerdMsg* msg = NewRewardPanel();
    GameObject* panel = msg->gameObject();
    // Hidden first, so the later check shows that the match itself opened the panel.
    panel->SetActive(false);
    f.gc->RMSG = msg;
    for (int i = 0; i < 3; ++i) f.gc->addCoin(15);
    f.player->Health = -1;
    f.RunFor(2.5f);
    EXPECT_EQ(f.gc->KILL, 4);
    EXPECT_EQ(f.kill->text, "4");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(msg->KillR->text, "X 30");
    EXPECT_EQ(msg->WinR->text, "X 0");
    EXPECT_EQ(msg->AdR->text, "X 0");
    EXPECT_EQ(msg->Total->text, "X 30");
    // The total of 75 stays below the 100 needed for rank 1, so no rank-up takes coins out of it.
    EXPECT_EQ(f.SavedCoin(), 45 + 30);
}

TEST(ProgressionTest, RewardPanelShowsEachRewardAndTheTotal) {
    Runtime rt;
    RewerdMsg* msg = NewRewardPanel();
    msg->Show(20, 50, 0);
    EXPECT_EQ(msg->KillR->text, "X 20");
    EXPECT_EQ(msg->WinR->text, "X 50");
    EXPECT_EQ(msg->AdR->text, "X 0");
    EXPECT_EQ(msg->Total->text, "X 70");
    // A panel with a missing text still fills the others.
    msg->AdR = nullptr;
    msg->Show(1, 2, 3);
    // The total comes from the arguments, so the 3 still counts although its own text is gone.
    EXPECT_EQ(msg->Total->text, "X 6");
}
