// A weapon's magazine and reserve: reload moves what the reserve can spare at the start of
// the reload, shots empty the magazine, a reset restores the starting counts.
#include <gtest/gtest.h>

#include "WeaponTestScene.h"

TEST(WeaponAmmoTest, ReloadMovesWhatTheReserveCanSpare) {
    struct Case {
        int mag, fullMag, reserve;
        bool reloads;
        int magAfter, reserveAfter;
    } cases[] = {
        {5, 30, 10, true, 15, 0},                                // partial: the reserve runs dry
        {5, 30, 40, true, 30, 15},                               // full magazine, reserve left
        {5, 30, 25, true, 30, 0},                                // exactly enough
        {0, 30, 90, true, 30, 60},                               // empty magazine
        {29, 30, 1, true, 30, 0},  {30, 30, 40, false, 30, 40},  // already full
        {5, 30, 0, false, 5, 0},                                 // nothing in reserve
        {0, 30, 0, false, 0, 0},
    };
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mag << "/" << c.fullMag << " +" << c.reserve);
        w->mag = c.mag;
        w->fullMag = c.fullMag;
        w->totalBullets = c.reserve;
        EXPECT_EQ(w->StartReload(), c.reloads);
        EXPECT_EQ(w->getMag(), c.magAfter);
        EXPECT_EQ(w->getBullet(), c.reserveAfter);
    }
}

TEST(WeaponAmmoTest, ShotsEmptyTheMagazineAndAResetRestoresTheStartingCounts) {
    WeaponTestScene s;
    InteractiveWeapon* w = s.Weapon({0, 0.2f, 0}, 2, 4);
    s.rt.RunFrame();
    // The capacity and the starting reserve are taken when the weapon starts.
    EXPECT_EQ(w->fullMag, 2);
    EXPECT_EQ(w->maxBullets, 4);
    EXPECT_TRUE(w->Shoot());
    EXPECT_TRUE(w->Shoot());
    EXPECT_FALSE(w->Shoot());
    EXPECT_EQ(w->getMag(), 0);
    EXPECT_TRUE(w->StartReload());
    EXPECT_EQ(w->getMag(), 2);
    EXPECT_EQ(w->getBullet(), 2);
    w->setBullet(0);
    EXPECT_TRUE(w->Shoot());
    EXPECT_FALSE(w->StartReload());
    EXPECT_EQ(w->getMag(), 1);
    w->ResetBullets();
    EXPECT_EQ(w->getMag(), 2);
    EXPECT_EQ(w->getBullet(), 4);
}
