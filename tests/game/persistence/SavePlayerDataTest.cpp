// The player data store: first launch, later launches, and which operations flush.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/SavePlayerData.h"
#include "support/TempDir.h"

namespace {
// Keys and values in the real database file, "key=value".
std::map<std::string, std::string> FileContents(const std::string& folder) {
    // Reads through a separate read-only connection, so it sees what has reached the file and not
    // values the store still holds in memory. If the file cannot be opened or has no such table,
    // the statement stays null, the loop is skipped and the map comes back empty.
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out[(const char*)sqlite3_column_text(st, 0)] = (const char*)sqlite3_column_text(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// One run of the game on a given folder. Preferences are installed before the component is
// created, because its first-launch step works through them. Two launches on the same folder share
// nothing but the database file, which is how the tests tell stored values from remembered ones.
struct Launch {
    Runtime rt;
    SavePlayerData* data;
    explicit Launch(const std::string& folder) {
        PrefsSystem::Install(rt, folder);
        data = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        rt.RunFrame();  // the first-launch step runs before the first frame
    }
};
}  // namespace

TEST(SavePlayerDataTest, FirstLaunchWritesTheDefaultSettingsOnly) {
    TempDir dir;
    {
        // The inner block ends this launch, and with it the runtime, before the next one opens the
        // same folder.
        Launch first(dir.str());
        // Startup reads 0 on the launch that writes the defaults and 1 on the next, although
        // InitValues is already 1 in the file during the first.
        EXPECT_EQ(first.data->Startup, 0);
        EXPECT_EQ(first.data->Name, "Player1");
        auto file = FileContents(dir.str());
        std::map<std::string, std::string> expected = {
            {"InitValues", "1"}, {"NAME", "Player1"}, {"GQ", "2"},          {"CG", "1"},
            {"SFX", "1.0"},      {"MUSIC", "1.0"},    {"CamSX", "0.6"},     {"CamSY", "0.6"},
            {"AimSX", "0.5"},    {"AimSY", "0.5"},    {"CamDist", "1000.0"}};
        // Comparing the whole map also catches extra keys: coin, rank and outfit must not be
        // written yet, and load then gives 0 for them.
        EXPECT_EQ(file, expected);
        first.data->load();
        EXPECT_EQ(first.data->coin, 0);
        EXPECT_EQ(first.data->rank, 0);
        EXPECT_EQ(first.data->head + first.data->jacket + first.data->pant + first.data->shoes +
                      first.data->hat,
                  0);
        EXPECT_FLOAT_EQ(first.data->CamSX, 0.6f);
    }
    Launch later(dir.str());
    EXPECT_EQ(later.data->Startup, 1);
    EXPECT_EQ(later.data->SFX, 0.f);  // nothing else read or changed
    EXPECT_EQ(FileContents(dir.str()).size(), 11u);
}

TEST(SavePlayerDataTest, LoadLeavesTheNameAndSaveWritesAllSevenOutfitKeys) {
    TempDir dir;
    Launch l(dir.str());
    l.data->Name = "kept";
    l.data->load();
    // load leaves Name alone even though a name is stored; loadName is the call that returns the
    // stored one.
    EXPECT_EQ(l.data->Name, "kept");
    EXPECT_EQ(l.data->loadName(), "Player1");
    l.data->jacket = 3;
    l.data->maskON = 1;
    l.data->save();
    auto file = FileContents(dir.str());
    // Only jacket and maskON were changed, so this also shows that untouched fields are written.
    for (const char* k : {"Head", "Jacket", "Shoes", "Pant", "hat", "Rate", "MaskON"})
        EXPECT_TRUE(file.count(k)) << k;
    EXPECT_EQ(file["Jacket"], "3");
    EXPECT_EQ(file["MaskON"], "1");
}

TEST(SavePlayerDataTest, SaveNameReachesDiskWithTheNextFlush) {
    TempDir dir;
    Launch l(dir.str());
    l.data->saveName("Ace");
    // The new name is still in memory, while the default reached the file during the launch.
    // SaveCoin then flushes the pending name together with the coin.
    EXPECT_EQ(FileContents(dir.str())["NAME"], "Player1");
    l.data->coin = 40;
    l.data->SaveCoin();
    auto file = FileContents(dir.str());
    EXPECT_EQ(file["NAME"], "Ace");
    EXPECT_EQ(file["Coin"], "40");
}

TEST(SavePlayerDataTest, EverySavedFieldLoadsBackIntoItsOwnField) {
    TempDir dir;
    {
        Launch l(dir.str());
        SavePlayerData& d = *l.data;
        // The integers get 11 to 21 and the floats 0.25 to 1.75, all different from each other and
        // from the defaults, so two fields that share or swap a key cannot pass. The reading loops
        // below must list the fields in the same order.
        int n = 10;
        for (int* f : {&d.head, &d.jacket, &d.shoes, &d.pant, &d.hat, &d.Rate, &d.maskON, &d.coin,
                       &d.rank, &d.GraphicsQuility, &d.ColorGrading})
            *f = ++n;
        float x = 0.f;
        for (float* f : {&d.CamSX, &d.CamSY, &d.AimSX, &d.AimSY, &d.SFX, &d.MUSIC, &d.CamDist})
            *f = (x += 0.25f);
        d.saveName("Zed");
        // save covers the outfit keys, so coin, rank and settings need their own calls before the
        // launch ends.
        d.save();
        d.SaveCoin();
        d.SaveRank();
        d.SaveSetting();
    }
    Launch later(dir.str());
    SavePlayerData& d = *later.data;
    d.load();
    int n = 10;
    for (int f : {d.head, d.jacket, d.shoes, d.pant, d.hat, d.Rate, d.maskON, d.coin, d.rank,
                  d.GraphicsQuility, d.ColorGrading})
        EXPECT_EQ(f, ++n);
    float x = 0.f;
    for (float f : {d.CamSX, d.CamSY, d.AimSX, d.AimSY, d.SFX, d.MUSIC, d.CamDist})
        EXPECT_FLOAT_EQ(f, x += 0.25f);
    EXPECT_EQ(d.Startup, 1);
    EXPECT_EQ(d.loadName(), "Zed");
}
