// The main menu: its start (prompts by edition and profile, rank and coins, the name field),
// the rate reward, PLAY with its loading bar, the page buttons, quitting, and a scene that
// lacks the menu character or the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BuildSettings.h"
#include "MenuFixture.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"
#include "support/LinkRecorder.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {}  // namespace

namespace {
// A profile that has been through its first launch.
void LaterLaunch(int rate = 0) {
    // Call this after the fixture is built, since its constructor installs the store, and before
    // the first frame, when the menu loads these values.
    PlayerPrefs::SetInt("InitValues", 1);
    PlayerPrefs::SetInt("Rate", rate);
}

// Counts by level alone, whatever the text, so an unexpected error fails a test just as a repeated
// one does.
int ErrorLines(const LogCapture& log) {
    int n = 0;
    for (auto& [level, line] : log.lines) n += level == LogLevel::Error;
    return n;
}

// Opens the folder a second time and so reads what has been written to disk, not what the running
// store holds in memory. The default of -99 keeps a missing key apart from a saved 0.
int StoredInt(const TempDir& profile, const char* key) {
    return PrefsStore::Open(profile.str())->GetInt(key, -99);
}
}  // namespace

struct PromptCase {
    const char* what;
    bool premium;
    bool firstLaunch;
    int rate;
    bool privacy, rateRequest;
};

// The prompt is due at 2 s, so the checks at 1.95 and 2.05 bracket it. The first launch puts the
// privacy prompt ahead of the rate request, even when Rate is 0 and both could apply.
TEST(MainMenuTest, AtMostOnePromptTwoSecondsInAndNoneInThePremiumEdition) {
    const PromptCase cases[] = {
        {"first launch", false, true, 0, true, false},
        {"first launch, already rated", false, true, 1, true, false},
        {"later launch, not rated", false, false, 0, false, true},
        {"later launch, rated", false, false, 1, false, false},
        {"premium first launch", true, true, 0, false, false},
        {"premium, not rated", true, false, 0, false, false},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir profile;
        MenuFixture f(profile.str(), {.premium = c.premium});
        // LaterLaunch writes Rate as well, so the case's own rate has to be stored after it or a
        // rated profile would be reset to 0.
        if (!c.firstLaunch) LaterLaunch();
        PlayerPrefs::SetInt("Rate", c.rate);
        f.RunUntil(1.95);
        EXPECT_FALSE(f.menu->PrivicyP->activeSelf());
        EXPECT_FALSE(f.menu->RateReq->activeSelf());
        f.RunUntil(2.05);
        EXPECT_EQ(f.menu->PrivicyP->activeSelf(), c.privacy);
        EXPECT_EQ(f.menu->Msg->activeSelf(), c.privacy);
        EXPECT_EQ(f.menu->RateReq->activeSelf(), c.rateRequest);
        // These objects depend on the edition alone: they stay visible in the free edition whether
        // or not a prompt is open.
        for (const Ref<GameObject>& g : f.menu->desableObject)
            EXPECT_EQ(g->activeSelf(), !c.premium);
    }
}

// Each tap starts its own 5 s wait: taps at 0.5 and 1.5 pay out at 5.5 and 6.5. The checks at
// 5.45, 5.55 and 6.55 sit just around those moments.
TEST(MainMenuTest, RatingTwiceRewardsTwiceAndTheRateFlagIsSaved) {
    LinkRecorder opener;
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch();
    f.RunUntil(0.5);
    f.menu->RateUs();
    f.RunUntil(1.5);
    f.menu->RateUs();
    f.RunUntil(5.45);
    EXPECT_FALSE(f.menu->MaskRewerObject->activeSelf());
    f.RunUntil(5.55);
    EXPECT_TRUE(f.menu->MaskRewerObject->activeSelf()) << "5 s after the first tap";
    EXPECT_EQ(f.data->Rate, 1);
    EXPECT_EQ(StoredInt(profile, "Rate"), 1) << "saved at once";
    f.menu->MaskRewerObject->SetActive(false);  // the notice's close control
    // The notice was closed at 5.55, so finding it open again at 6.55 can only come from the
    // second tap; left open, it would pass without one.
    f.RunUntil(6.55);
    EXPECT_TRUE(f.menu->MaskRewerObject->activeSelf()) << "the second tap's reward";
    EXPECT_EQ(StoredInt(profile, "Rate"), 1);
}

struct RankCase {
    int rank;
    int badges;
    const char* badge;  // the icon's sprite after the start
    const char* levelText;
};

// The badge index is the rank held between 0 and the last badge, while the text is the plain rank
// plus one. Rank 25 with ten badges gives Badge9 and "26"; rank -3 gives Badge0 and "-2". An empty
// badge list leaves the icon as it was.
TEST(MainMenuTest, RankShownFromOneAndItsBadgeClampedToTheList) {
    const RankCase cases[] = {
        {0, 10, "Badge0", "1"},   {4, 10, "Badge4", "5"},   {9, 10, "Badge9", "10"},
        {10, 10, "Badge9", "11"}, {25, 10, "Badge9", "26"}, {-3, 10, "Badge0", "-2"},
        {3, 0, "Kept", "4"},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + ", badges " + std::to_string(c.badges));
        TempDir profile;
        MenuFixture f(profile.str(), {.badges = c.badges});
        LaterLaunch(1);
        PlayerPrefs::SetInt("Rank", c.rank);
        PlayerPrefs::SetInt("Coin", 1234);
        // A named sprite is put in place before the start so that the case without badges can tell
        // an untouched icon from a cleared one.
        f.menu->RankIcon->sprite = Sprite::Create(nullptr, {}, {0.5f, 0.5f}, "Kept");
        f.rt.RunFrame();
        ASSERT_NE(f.menu->RankIcon->sprite, nullptr);
        EXPECT_EQ(f.menu->RankIcon->sprite->name, c.badge);
        EXPECT_EQ(f.menu->LevelText->text, c.levelText);
        EXPECT_EQ(f.menu->CoinText->text, "1234");
    }
}

// Saved outfit values count from one and 0 means nothing worn, so a piece's list index is the
// value less one: Jacket 2 shows index 1 and Shoes 0 reads as -1. The menu's own fields keep the
// saved numbers unshifted.
TEST(MainMenuTest, TheStartDressesTheCharacterAndCopiesTheSavedOutfit) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    // The first pair is spelled out because it gives the list its element type; the braced entries
    // after it have none of their own to deduce from.
    for (auto [key, value] : {std::pair{"Head", 3},
                              {"Jacket", 2},
                              {"Pant", 4},
                              {"Shoes", 0},
                              {"hat", 5},
                              {"MaskON", 1}})
        PlayerPrefs::SetInt(key, value);
    f.rt.RunFrame();
    EXPECT_EQ(f.Worn(Slot::Head), 2);
    EXPECT_EQ(f.Worn(Slot::Jacket), 1);
    EXPECT_EQ(f.Worn(Slot::Pants), 3);
    EXPECT_EQ(f.Worn(Slot::Shoes), -1);
    EXPECT_EQ(f.Worn(Slot::Hat), 4);
    EXPECT_EQ(f.WornMask(), 0);
    EXPECT_EQ(f.menu->HEAD, 3);
    EXPECT_EQ(f.menu->JACKET, 2);
    EXPECT_EQ(f.menu->PANT, 4);
    EXPECT_EQ(f.menu->SHOES, 0);
    EXPECT_EQ(f.menu->HAT, 5);
}

TEST(MainMenuTest, TheNameFieldFillsOnceTheProfileHasStarted) {
    {
        TempDir profile;
        MenuFixture f(profile.str());
        // The menu object is created before the profile's, so a second frame is allowed for the
        // name to arrive after the profile has started.
        f.rt.RunFrames(2);
        EXPECT_EQ(f.menu->playerName->text(), "Player1") << "first launch: the default name";
    }
    {
        TempDir profile;
        MenuFixture f(profile.str());
        LaterLaunch();
        PlayerPrefs::SetString("NAME", "Hero");
        f.rt.RunFrames(2);
        EXPECT_EQ(f.menu->playerName->text(), "Hero");
    }
}

TEST(MainMenuTest, ASavedNameIsOnDiskAtOnce) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch();
    f.rt.RunFrame();
    f.menu->playerName->SetText("Ada");
    f.menu->SavePlayerName();
    // Another open of the file while this run still holds it, as after a crash.
    EXPECT_EQ(PrefsStore::Open(profile.str())->GetString("NAME"), "Ada");
}

namespace {
// Scene 2 stands for the match: its preparation takes `steps` frames.
struct CountedPreparation : ScenePreparation {
    // Counts down from n; the Step that brings it to zero reports completion, so n is also the
    // number of Step calls needed.
    int left;
    int steps;
    explicit CountedPreparation(int n) : left(n), steps(n) {}
    bool Step() override { return --left <= 0; }
    // With five steps this climbs by 0.2 per Step up to 1. The step count must be above zero
    // because it is the divisor.
    float Progress() const override { return 1.f - (float)left / (float)steps; }
};

// Matches the clip name that the fixture gives the menu's click sound; renaming it there would
// make this count zero.
int ClicksHeard() {
    int n = 0;
    for (const PlayedSound& s : AudioSystem::Get()->played()) n += s.clip == "Click";
    return n;
}
}  // namespace

TEST(MainMenuTest, PlayLoadsTheMatchOnceAndShowsItsProgress) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    int prepared = 0, built = 0;
    f.rt.RegisterScene(0, SceneEntry("Startup", [](Scene&) {}));
    f.rt.RegisterScene(1, SceneEntry("Menu", [](Scene&) {}));
    // The two counters separate preparing the match from building it, so a repeated load shows up
    // even if only one of the two stages ran twice.
    f.rt.RegisterScene(2, SceneEntry(
                              "Match", [&](Scene&) { ++built; },
                              [&] {
                                  ++prepared;
                                  return std::make_unique<CountedPreparation>(5);
                              }));
    f.rt.RunFrame();
    // The fixture's raw pointers are no use once the match replaces the menu scene. These Refs
    // test false after their objects are destroyed, which is what ends the loop below and guards
    // the bar.
    Ref<MainMenu> menu = f.menu;
    Ref<Slider> bar = f.menu->LoadingBar;
    menu->StartGame();
    EXPECT_TRUE(menu->isLoading());
    std::vector<float> shown;
    // The bound of 20 frames keeps a load that does not finish from hanging the test; the check
    // after the loop then fails.
    for (int frame = 0; frame < 20 && menu; ++frame) {
        f.rt.RunFrame();
        if (bar) shown.push_back(bar->value());
        // Every surviving frame taps PLAY again, so the counts of one below for preparation,
        // building and click sound show that taps during a load are ignored.
        if (menu) menu->StartGame();  // tapped again while loading
    }
    EXPECT_FALSE(menu) << "the match replaced the menu";
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(ClicksHeard(), 1);
    // Three samples at least, since a list of one or none would count as sorted and prove nothing
    // about progress.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), 0.f);
    EXPECT_LT(shown.front(), shown.back());
}

TEST(MainMenuTest, PlayWithoutAMatchSceneLogsAndMayBeTriedAgain) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    f.rt.RunFrame();
    // Started after the first frame, so that lines logged by the menu's start are not captured.
    LogCapture log;
    f.menu->StartGame();
    f.rt.RunFrame();
    EXPECT_TRUE(log.Contains("couldn't be loaded"));
    // No scene is registered in this test, so the load fails. The loading flag must drop again, or
    // the guard against repeated taps would block PLAY for good.
    EXPECT_FALSE(f.menu->isLoading());
}

TEST(MainMenuTest, ExitAsksTheRunToQuit) {
    TempDir profile;
    MenuFixture f(profile.str());
    f.rt.RunFrame();
    f.menu->ExitGame();
    EXPECT_TRUE(f.rt.quitRequested);
}

TEST(MainMenuTest, EachPageButtonOpensItsAddress) {
    const std::pair<void (MainMenu::*)(), const char*> buttons[] = {
        {&MainMenu::RateUs, ZONEFALL_STORE_PAGE},
        {&MainMenu::InstallAction, ZONEFALL_OTHER_GAME_PAGE},
        {&MainMenu::openChannel, ZONEFALL_CHANNEL_PAGE},
        {&MainMenu::openPolicy, ZONEFALL_PRIVACY_PAGE},
    };
    LinkRecorder opener;
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    f.rt.RunFrame();
    size_t opened = 0;
    for (auto [button, address] : buttons) {
        SCOPED_TRACE(address);
        (f.menu->*button)();
        // The recorder's list is cumulative, so its size must match the number of buttons pressed
        // so far. A button that opened two pages, or none, fails here before the address is
        // compared.
        std::vector<std::string> lines = opener.Opened(++opened);
        ASSERT_EQ(lines.size(), opened);
        EXPECT_EQ(lines.back(), address);
    }
}

struct MissingCase {
    const char* what;
    bool withPlayerMenu, withPlayerData;
};

TEST(MainMenuTest, WithoutTheCharacterOrTheProfileTheMenuLogsOnceAndStaysSafe) {
    const MissingCase cases[] = {
        {"no PlayerMenu", false, true},
        {"no PlayerData", true, false},
        {"neither", false, false},
    };
    LinkRecorder opener;
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir profile;
        MenuFixture f(profile.str(),
                      {.withPlayerMenu = c.withPlayerMenu, .withPlayerData = c.withPlayerData});
        PlayerPrefs::SetInt("InitValues", 1);
        // Differs from the jacket 2 chosen below, and is saved before the start, so any later
        // write by the menu would show on disk.
        PlayerPrefs::SetInt("Jacket", 3);
        PlayerPrefs::Save();
        // In place before the first frame, because the single expected error is logged during the
        // start.
        LogCapture log;
        f.rt.RunFrame();
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(log.Contains("the menu does not start"));

        // From here on the menu's operations are called although its start was refused. Each has
        // to cope with the absent objects and add no error of its own, as the final count checks.
        f.menu->UpdateLevelAndScore();
        f.menu->OnClickChangeSkin(1);
        f.OpenTab(Slot::Jacket);
        f.menu->onChangeJacket(2);
        f.menu->OnMask(f.maskToggle);
        f.menu->ShowMaskToggle(f.maskToggle);
        f.menu->OnMaskChange(f.maskToggle);
        f.menu->SavePlayerName();
        f.menu->LoadPlayerName();
        f.menu->RateUs();
        f.menu->OnClickChangeSkin(2);
        // Six seconds outlast both delays that could still show something: the 2 s prompt and the
        // 5 s reward after RateUs.
        f.RunFor(6);
        EXPECT_FALSE(f.menu->PrivicyP->activeSelf());
        EXPECT_FALSE(f.menu->RateReq->activeSelf());
        EXPECT_FALSE(f.menu->MaskRewerObject->activeSelf());
        EXPECT_EQ(StoredInt(profile, "Jacket"), 3) << "an unloaded profile is never saved";
        EXPECT_EQ(ErrorLines(log), 1);
    }
}
