// The player's ammunition stock: pickups within the bag's limits, refills of the weapon in
// hand and the HUD counters.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/game/player/HealthTestScene.h"

namespace {

// Tests the ammunition stock in both directions: pickups that fill it up to the worn bag's limits,
// and refills that move rounds from it into the weapon in hand. Each case builds its own scene,
// writes the stock directly and then either calls addAmmo or lets frames run. The HUD counters are
// compared with the stock afterwards. A bag of -1 means that none is worn, and then neither
// direction moves anything.
struct PickupCase {
    const char* label;
    int bag;
    BulletType kind;
    int before, add, want;
};

TEST(AmmoStock, PickupsStayWithinTheBagLimits) {
    // The sum is cut to the limit, so 25 + 20 gives 30 and not 45, and 5 - 20 gives 0 and not -15.
    // Adding INT_MAX to 25 would overflow an int, so the limit has to hold without forming that
    // sum in an int.
    const PickupCase cases[] = {
        {"nothing is stored without a bag", -1, BulletType::Ammo_9, 0, 20, 0},
        {"25 + 20 of 9 mm with bag 0 leaves 30", 0, BulletType::Ammo_9, 25, 20, 30},
        {"under the limit adds all", 0, BulletType::Ammo_45, 10, 20, 30},
        {".45 with bag 1 stops at 100", 1, BulletType::Ammo_45, 90, 30, 100},
        {"5.56 with bag 2 stops at 150", 2, BulletType::Ammo_556, 140, 30, 150},
        {"7.62 with bag 1 stops at 60", 1, BulletType::Ammo_762, 50, 30, 60},
        {"12 gauge with bag 0 stops at 20", 0, BulletType::Ammo_12Guage, 15, 10, 20},
        {"a huge pickup does not wrap around", 0, BulletType::Ammo_9, 25, INT_MAX, 30},
        {"a negative pickup never leaves less than none", 0, BulletType::Ammo_9, 5, -20, 0},
    };
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.label);
        HealthTestScene s({.bag = c.bag});
        s.health->Stock(c.kind) = c.before;
        s.health->addAmmo(c.kind, c.add);
        EXPECT_EQ(s.health->Stock(c.kind), c.bag < 0 ? c.before : c.want);
        // The counter must agree with the stock even when the pickup was refused.
        EXPECT_EQ(s.ammoText[c.kind]->text, std::to_string(s.health->Stock(c.kind)));
    }
}

TEST(AmmoStock, PickupClampsEveryKindToTheWornBag) {
    // Carried with a bigger bag, then a pickup with a smaller one.
    HealthTestScene s({.bag = 0});
    s.health->Ammo_9 = 80;
    s.health->Ammo_45 = 120;
    s.health->Ammo_12Guage = 21;
    // Adding one kind cuts the others too: 80 drops to 30, 120 to 50 and 21 to 20, while the 5 new
    // rounds fit.
    s.health->addAmmo(BulletType::Ammo_556, 5);
    EXPECT_EQ(s.health->Ammo_9, 30);
    EXPECT_EQ(s.health->Ammo_45, 50);
    EXPECT_EQ(s.health->Ammo_556, 5);
    EXPECT_EQ(s.health->Ammo_762, 0);
    EXPECT_EQ(s.health->Ammo_12Guage, 20);
    // In BulletType order, which is also how the counters are indexed.
    const char* want[] = {"30", "50", "5", "0", "20"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.ammoText[i]->text, want[i]);
}

struct RefillCase {
    const char* label;
    int bag;
    bool holding;
    BulletType kind;
    int stock, reserve;
    int wantReserve, wantStock;
};

TEST(AmmoStock, EmptyWeaponInHandIsRefilledWithinTenFrames) {
    // A refill needs a bag, a weapon in hand and a reserve of exactly 0. It moves the smaller of
    // the stock and the weapon's limit: of 100 rounds 60 move and 40 stay, while 12 gauge moves 10
    // of 20.
    const RefillCase cases[] = {
        {"45 of 7.62 all move", 0, true, BulletType::Ammo_762, 45, 0, 45, 0},
        {"100 of 7.62 move 60", 3, true, BulletType::Ammo_762, 100, 0, 60, 40},
        {"exactly 60 move", 1, true, BulletType::Ammo_556, 60, 0, 60, 0},
        {"12 gauge moves at most 10", 0, true, BulletType::Ammo_12Guage, 20, 0, 10, 10},
        {"a reserve left is not touched", 0, true, BulletType::Ammo_9, 30, 1, 1, 30},
        {"nothing without a bag", -1, true, BulletType::Ammo_9, 30, 0, 0, 30},
        {"nothing with empty hands", 0, false, BulletType::Ammo_9, 30, 0, 0, 30},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.label);
        HealthTestScene s({.holding = c.holding, .bag = c.bag});
        s.hand->kind = c.kind;
        s.hand->reserve = c.reserve;
        s.health->Stock(c.kind) = c.stock;
        // The refill may take up to ten frames to come, so a check after a single frame could be
        // too early.
        s.RunFrames(10);
        EXPECT_EQ(s.hand->reserve, c.wantReserve);
        EXPECT_EQ(s.health->Stock(c.kind), c.wantStock);
        // The stock was written directly, past the HUD, so the counter is compared only where a
        // refill has updated it.
        if (c.wantStock != c.stock) {
            EXPECT_EQ(s.ammoText[c.kind]->text, std::to_string(c.wantStock));
        }
    }
}

}  // namespace
