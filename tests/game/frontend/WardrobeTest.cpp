// The wardrobe: rank and video locks per slot and edition, what a tap wears or asks for, the
// saved item re-selected by a tab, saving on leaving, hair and hats sharing one slot, the
// camera move and the mask.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "MenuFixture.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {
// Runs the wardrobe through a MenuFixture over a fresh temporary profile, so no test sees
// another's stored values. The fixture comes first, then the preferences of a later launch, then
// the frames in which the menu runs with them. OnClickChangeSkin(1) enters the wardrobe and
// OnClickChangeSkin(2) leaves it; in between, tabs are opened and toggles tapped. Results are read
// from the menu's edited values, the worn index, the ad object's UID and, where saving matters,
// the database file itself.
void LaterLaunch(int rate = 0) {
    PlayerPrefs::SetInt("InitValues", 1);
    PlayerPrefs::SetInt("Rate", rate);
}

// A second connection to the profile's file: which commits reached it since the last look.
struct StoreFile {
    // Owned here and closed by the destructor, so a copy of this struct would close the same
    // connection twice.
    sqlite3* db = nullptr;
    // -1 means no look yet, which keeps the first Changed() from reporting a change.
    long long seen = -1;
    // Takes the baseline at once, so commits made before construction do not count. A read-only
    // open never creates the file; the tests that use this call PlayerPrefs::Save first, which
    // also keeps their setup out of the count.
    explicit StoreFile(const TempDir& profile) {
        sqlite3_open_v2((profile.str() + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        Changed();
    }
    ~StoreFile() { sqlite3_close(db); }
    // Gives the first column of the first row, or -99 when the statement fails or finds no row, so
    // a key that was never written cannot pass for a stored 0.
    long long Query(const std::string& sql) const {
        sqlite3_stmt* st = nullptr;
        long long v = -99;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        // Ends the read as well as freeing the statement; an open statement would make
        // sqlite3_close refuse. Finalizing null does nothing.
        sqlite3_finalize(st);
        return v;
    }
    // True when another connection committed since the last call.
    bool Changed() {
        // SQLite changes this number for a connection only when a different connection commits, so
        // the reads made here never count. Several commits between two looks still show as one
        // change.
        long long now = Query("PRAGMA data_version");
        bool changed = seen >= 0 && now != seen;
        seen = now;
        return changed;
    }
    // Sees committed values only, not those PlayerPrefs still holds in memory.
    int Int(const char* key) const {
        return (int)Query(std::string("SELECT value FROM prefs WHERE key = '") + key + "'");
    }
};
}  // namespace

// One row: the stored state before the tap, how the item must look, and what the tap must lead to.
struct ItemCase {
    Slot slot;
    int value;  // unlockLevel by MenuFixture::DefaultUnlockLevel: 0 for 0 and 1, 2 for 2, else 4
    int rank;
    bool keySet;  // the item's unlock key is already 1
    bool premium;
    int saved;  // the slot's saved value
    bool interactable;
    const char* label;  // nullptr: hidden
    // Worn puts the item on at once. Requested leaves the toggle on but the outfit as it was, with
    // the unlock key handed to the ad. Nothing leaves the toggle off.
    enum Outcome { Worn, Requested, Nothing } outcome;
};

TEST(WardrobeTest, LocksByRankAndVideoAndWhatATapDoes) {
    using O = ItemCase::Outcome;
    // An item opens at rank >= unlockLevel, and its label shows unlockLevel + 1: value 3 needs
    // rank 4, so rank 0 shows "LV.-5"; value 2 needs rank 2, so rank 1 shows "LV.-3".
    const ItemCase cases[] = {
        {Slot::Head, 3, 4, false, false, 0, true, nullptr, O::Worn},
        {Slot::Head, 3, 0, false, false, 0, false, "LV.-5", O::Nothing},
        {Slot::Head, 2, 2, false, false, 0, true, nullptr, O::Worn},    // heads need no video
        {Slot::Jacket, 1, 0, false, false, 0, true, nullptr, O::Worn},  // the first item is free
        {Slot::Jacket, 0, 0, false, false, 1, true, nullptr, O::Worn},  // the default look
        {Slot::Jacket, 2, 2, false, false, 0, true, nullptr, O::Requested},
        {Slot::Jacket, 2, 2, true, false, 0, true, nullptr, O::Worn},
        {Slot::Jacket, 2, 1, false, false, 0, false, "LV.-3", O::Nothing},
        {Slot::Pants, 3, 9, false, true, 0, true, nullptr, O::Worn},
        {Slot::Pants, 3, 0, false, true, 0, false, "LV.-5", O::Nothing},  // rank still counts
        {Slot::Pants, 2, 3, false, false, 0, true, nullptr, O::Requested},
        {Slot::Shoes, 2, 5, false, false, 0, true, nullptr, O::Requested},
        {Slot::Shoes, 3, 4, true, false, 0, true, nullptr, O::Worn},
        {Slot::Hair, 1, 0, false, false, 0, true, nullptr, O::Worn},
        {Slot::Hair, 3, 4, true, false, 0, true, nullptr, O::Worn},
        {Slot::Hair, 2, 2, false, false, 0, true, nullptr, O::Requested},
        {Slot::Hat, 5, 4, false, false, 0, true, nullptr, O::Requested},
        {Slot::Hat, 5, 4, false, true, 0, true, nullptr, O::Worn},
        {Slot::Hat, 6, 3, false, false, 0, false, "LV.-5", O::Nothing},
    };
    // Hair and hats share one saved value, so choosing either overwrites the other.
    const std::map<Slot, const char*> savedKey = {
        {Slot::Head, "Head"},   {Slot::Jacket, "Jacket"}, {Slot::Pants, "Pant"},
        {Slot::Shoes, "Shoes"}, {Slot::Hair, "hat"},      {Slot::Hat, "hat"},
    };
    for (const ItemCase& c : cases) {
        // Values count from 1 and unlock keys from 0: jacket 2 is unlocked by "Jacket1", hat 5 by
        // "HatHel4".
        const std::string key = MenuFixture::UnlockPrefix(c.slot) + std::to_string(c.value - 1);
        SCOPED_TRACE("slot " + std::to_string((int)c.slot) + ", value " + std::to_string(c.value) +
                     ", rank " + std::to_string(c.rank) + (c.keySet ? ", key set" : "") +
                     (c.premium ? ", premium" : ""));
        TempDir profile;
        MenuFixture f(profile.str(), {.premium = c.premium});
        LaterLaunch(1);
        PlayerPrefs::SetInt("Rank", c.rank);
        PlayerPrefs::SetInt(savedKey.at(c.slot), c.saved);
        if (c.keySet) PlayerPrefs::SetInt(key, 1);
        f.rt.RunFrame();
        f.menu->OnClickChangeSkin(1);
        f.OpenTab(c.slot);

        Toggle* toggle = f.ItemToggle(c.slot, c.value);
        // An item waiting for its video is interactable and unlabelled, just like an open one;
        // only the tap below tells them apart.
        EXPECT_EQ(toggle->interactable, c.interactable);
        Text* label = f.Label(c.slot, c.value);
        EXPECT_EQ(label->enabled(), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(label->text, c.label);
        }

        // Cleared so that a UID found after the tap can only come from this tap.
        f.ad->UID.clear();
        MenuFixture::Tap(toggle);
        f.rt.RunFrame();
        switch (c.outcome) {
            case O::Worn:
                EXPECT_EQ(f.EditingField(c.slot), c.value);
                // The worn index is the value less one, so jacket 2 gives 1 and the default look 0
                // gives -1. For heads, value 1 also stands for -1.
                EXPECT_EQ(f.Worn(c.slot), c.slot == Slot::Head && c.value == 1 ? -1 : c.value - 1);
                EXPECT_EQ(f.ad->UID, "");
                break;
            case O::Requested:
                EXPECT_TRUE(toggle->isOn());
                EXPECT_EQ(f.EditingField(c.slot), c.saved) << "the choice waits for the video";
                EXPECT_EQ(f.Worn(c.slot), c.saved - 1);
                EXPECT_EQ(f.ad->UID, key);
                break;
            case O::Nothing:
                EXPECT_FALSE(toggle->isOn());
                EXPECT_EQ(f.EditingField(c.slot), c.saved);
                EXPECT_EQ(f.ad->UID, "");
                break;
        }
    }
}

// Opens the tab by hand instead of through OpenTab, to look at the items before and after their
// delayed check.
TEST(WardrobeTest, ItemLocksAreCheckedAfterTheirOwnStart) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    f.rt.RunFrame();
    f.menu->OnClickChangeSkin(1);
    f.panels[Slot::Jacket]->SetActive(true);
    f.menu->OnJacket();
    // Still short of the 0.2 s delay, so the item keeps its placeholder label and is not yet
    // locked.
    f.RunFor(0.15);
    EXPECT_EQ(f.Label(Slot::Jacket, 3)->text, "LV.-?") << "0.2 s after the tab";
    EXPECT_TRUE(f.ItemToggle(Slot::Jacket, 3)->interactable);
    // Now 0.25 s in total, past the check.
    f.RunFor(0.1);
    EXPECT_EQ(f.Label(Slot::Jacket, 3)->text, "LV.-5");
    EXPECT_FALSE(f.ItemToggle(Slot::Jacket, 3)->interactable);
    EXPECT_TRUE(f.ItemToggle(Slot::Jacket, 0)->isOn()) << "the saved default look selected";
}

TEST(WardrobeTest, WithoutAnAdManagerAVideoLockedItemStaysLocked) {
    TempDir profile;
    MenuFixture f(profile.str(), {.withAd = false});
    LaterLaunch(1);
    // High enough for any item here, which leaves the video as the only lock on shoes 3.
    PlayerPrefs::SetInt("Rank", 9);
    f.rt.RunFrame();
    f.menu->OnClickChangeSkin(1);
    f.OpenTab(Slot::Shoes);
    MenuFixture::Tap(f.ItemToggle(Slot::Shoes, 3));
    EXPECT_EQ(f.menu->SHOES, 0);
    EXPECT_EQ(f.Worn(Slot::Shoes), -1);
}

TEST(WardrobeTest, AReopenedTabSelectsTheSavedItemNotTheOneTriedOn) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    PlayerPrefs::SetInt("Rank", 4);
    PlayerPrefs::SetInt("Jacket", 1);
    // Unlocks jacket 3, so that it can be tried on without a video.
    PlayerPrefs::SetInt("Jacket2", 1);
    f.rt.RunFrame();
    f.menu->OnClickChangeSkin(1);
    f.OpenTab(Slot::Jacket);
    MenuFixture::Tap(f.ItemToggle(Slot::Jacket, 3));
    EXPECT_EQ(f.menu->JACKET, 3);
    // Leaving the tab and returning makes it select again from the saved value, which drops the
    // jacket tried on.
    f.OpenTab(Slot::Head);
    f.OpenTab(Slot::Jacket);
    EXPECT_TRUE(f.ItemToggle(Slot::Jacket, 1)->isOn());
    EXPECT_FALSE(f.ItemToggle(Slot::Jacket, 3)->isOn());
    EXPECT_EQ(f.menu->JACKET, 1);
    EXPECT_EQ(f.Worn(Slot::Jacket), 0);
}

TEST(WardrobeTest, LeavingSavesTheOutfitOnceAndChoosingSavesNothing) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    PlayerPrefs::SetInt("Rank", 4);
    // The keys of jacket 2, pants 3, shoes 2 and hat 5; head 2 needs rank alone.
    for (const char* key : {"Jacket1", "Pants2", "Shoes1", "HatHel4"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
    StoreFile file(profile);
    f.rt.RunFrame();
    f.menu->OnClickChangeSkin(1);
    // Lets the delayed lock check of the head tab, open on entry, finish before the tap.
    f.RunFor(0.3);
    MenuFixture::Tap(f.ItemToggle(Slot::Head, 2));
    f.OpenTab(Slot::Jacket);
    MenuFixture::Tap(f.ItemToggle(Slot::Jacket, 2));
    f.OpenTab(Slot::Pants);
    MenuFixture::Tap(f.ItemToggle(Slot::Pants, 3));
    f.OpenTab(Slot::Shoes);
    MenuFixture::Tap(f.ItemToggle(Slot::Shoes, 2));
    f.OpenTab(Slot::Hat);
    MenuFixture::Tap(f.ItemToggle(Slot::Hat, 5));
    f.RunFor(1);
    EXPECT_FALSE(file.Changed()) << "choices reach the store only when leaving";

    f.menu->OnClickChangeSkin(2);
    EXPECT_TRUE(file.Changed());
    // Longer than the five-second camera move, so a second write during or after it would show.
    f.RunFor(6);
    EXPECT_FALSE(file.Changed()) << "written once";
    EXPECT_EQ(file.Int("Head"), 2);
    EXPECT_EQ(file.Int("Jacket"), 2);
    EXPECT_EQ(file.Int("Pant"), 3);
    EXPECT_EQ(file.Int("Shoes"), 2);
    EXPECT_EQ(file.Int("hat"), 5);
    EXPECT_EQ(f.menu->CamPos, 2);
}

TEST(WardrobeTest, ChoosingHairOverALockedHatAsksForNoVideo) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    // Enough rank for hat 6, so its tap reaches the video request instead of being refused.
    PlayerPrefs::SetInt("Rank", 4);
    PlayerPrefs::SetInt("hat", 1);
    PlayerPrefs::SetInt("HatHel1", 1);  // hair 2 is open; hat 6 is not
    f.rt.RunFrame();
    f.menu->OnClickChangeSkin(1);
    // Hair and hats on screen together, in their one group.
    f.panels[Slot::Head]->SetActive(false);
    f.panels[Slot::Hair]->SetActive(true);
    f.panels[Slot::Hat]->SetActive(true);
    f.menu->OnHair();
    f.menu->OnHat();
    f.RunFor(0.3);
    // Without hair 1 on at the start, its going off below would prove nothing.
    ASSERT_TRUE(f.ItemToggle(Slot::Hair, 1)->isOn());

    MenuFixture::Tap(f.ItemToggle(Slot::Hat, 6));
    EXPECT_EQ(f.ad->UID, "HatHel5") << "the locked hat asks for its video";
    EXPECT_FALSE(f.ItemToggle(Slot::Hair, 1)->isOn());
    EXPECT_EQ(f.menu->HAT, 1);

    f.ad->UID.clear();
    // Reset along with the UID, so that a request raised by the hat's toggle going off would show
    // in either.
    f.ad->UnlockItem = false;
    MenuFixture::Tap(f.ItemToggle(Slot::Hair, 2));  // the hat's toggle goes off
    EXPECT_FALSE(f.ItemToggle(Slot::Hat, 6)->isOn());
    EXPECT_EQ(f.ad->UID, "");
    EXPECT_FALSE(f.ad->UnlockItem);
    EXPECT_EQ(f.menu->HAT, 2);
    // Hair is read through the hat slot: value 2 gives index 1.
    EXPECT_EQ(f.Worn(Slot::Hat), 1);
}

TEST(WardrobeTest, TheCameraReachesTheWardrobeInFiveSecondsAndStays) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(1);
    // A distinct angle, so that any turn made by the move would show.
    f.camera->SetEulerAngles({10, 20, 0});
    const Quaternion turned = f.camera->rotation();
    f.RunFor(1);
    EXPECT_EQ(f.camera->position(), f.camP1->position()) << "no move before the wardrobe";
    f.menu->OnClickChangeSkin(1);
    f.RunFor(2.5);
    // Only bounds are checked at the midpoint, so the test does not depend on the easing.
    const float halfway = Vec3::Distance(f.camera->position(), f.camP2->position());
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, Vec3::Distance(f.camP1->position(), f.camP2->position()));
    // 5.1 s in total, a little past the end of the move.
    f.RunFor(2.6);
    EXPECT_NEAR(Vec3::Distance(f.camera->position(), f.camP2->position()), 0.f, 1e-5f);
    f.RunFor(3);
    EXPECT_NEAR(Vec3::Distance(f.camera->position(), f.camP2->position()), 0.f, 1e-5f);
    EXPECT_EQ(f.camera->rotation(), turned) << "only the position moves";

    f.menu->OnClickChangeSkin(2);
    f.RunFor(5.1);
    EXPECT_NEAR(Vec3::Distance(f.camera->position(), f.camP1->position()), 0.f, 1e-5f);
}

struct MaskCase {
    int rate;
    bool premium;
    bool interactable;
};

TEST(WardrobeTest, TheMaskIsOpenOnceRatedOrInPremiumAndSavedAtOnce) {
    // A rating or premium is enough alone; with neither, the toggle is closed.
    const MaskCase cases[] = {{0, false, false}, {1, false, true}, {0, true, true}};
    for (const MaskCase& c : cases) {
        SCOPED_TRACE("Rate " + std::to_string(c.rate) + (c.premium ? ", premium" : ""));
        TempDir profile;
        MenuFixture f(profile.str(), {.premium = c.premium});
        LaterLaunch(c.rate);
        PlayerPrefs::Save();
        StoreFile file(profile);
        f.rt.RunFrame();
        f.menu->ShowMaskToggle(f.maskToggle);
        EXPECT_EQ(f.maskToggle->interactable, c.interactable);
        EXPECT_FALSE(f.maskToggle->isOn());

        f.maskToggle->SetIsOn(true);  // a tap where allowed; forced on where not
        // Holds for the closed toggle too: forcing it on commits a 0, not a 1.
        EXPECT_TRUE(file.Changed()) << "saved at once";
        EXPECT_EQ(file.Int("MaskON"), c.interactable ? 1 : 0);
        EXPECT_EQ(f.WornMask(), c.interactable ? 0 : -1);

        f.maskToggle->SetIsOn(false);
        EXPECT_EQ(file.Int("MaskON"), 0);
        EXPECT_EQ(f.WornMask(), -1);
    }
}

TEST(WardrobeTest, TheMaskTabShowsTheSavedChoiceWithoutChangingIt) {
    TempDir profile;
    MenuFixture f(profile.str());
    LaterLaunch(0);
    PlayerPrefs::SetInt("MaskON", 1);  // kept from before, though the toggle is closed now
    f.rt.RunFrame();
    f.menu->ShowMaskToggle(f.maskToggle);
    EXPECT_FALSE(f.maskToggle->interactable);
    EXPECT_TRUE(f.maskToggle->isOn());
    // With the toggle closed, running its change handler would have stored 0, so a remaining 1
    // shows that the handler did not run.
    EXPECT_EQ(f.data->maskON, 1) << "showing it does not run its change";
    EXPECT_EQ(f.WornMask(), 0);
}
