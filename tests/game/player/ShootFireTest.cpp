// The fire cycle: how many shots each weapon mode fires for a pull of the trigger, the
// spacing of shots at 0.02 s physics steps, and what gates a shot.
#include <gtest/gtest.h>

#include "ShootTestScene.h"
#include "tests/support/LogCapture.h"

// Pulls the trigger through scripted button presses and counts shots from the match events the
// scene collects. One frame is one 0.02 s physics step, so frame counts double as step counts.
// Where a test has a case table, a new ShootScene is built per case, so magazines, sounds and
// events start afresh. A weapon has to be taken before the trigger is pressed; the checks then
// read its magazine, the sounds played, the dummy's recorded hits and the effect objects.
TEST(ShootFireTest, ShotsPerPullByWeaponMode) {
    struct Case {
        const char* what;
        WeaponMode mode;
        bool sniper;
        int holdFrames;
        int shotsWhileHeld;
        // A running total since the press, not the extra shots: the short burst pull has fired 1
        // by the release and 3 in the end.
        int shotsAfterRelease;
    } cases[] = {
        {"single shot fires once however long it is held", SEMI, false, 60, 1, 1},
        {"burst of 3 fires three shots for a short pull", BURST, false, 1, 1, 3},
        {"burst of 3 fires three shots for a long pull", BURST, false, 60, 3, 3},
        {"automatic fires every 7 steps while held", AUTO, false, 50, 8, 8},
        {"sniper fires nothing on press and once on release", SEMI, true, 30, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        InteractiveWeapon* w = s.Take(LONG, c.mode, 4);
        w->isSniper = c.sniper;
        w->burstSize = 3;
        s.input->scripted().Press("Fire");
        // With the first shot on frame 1 and one every 7 frames, 50 frames of automatic fire reach
        // shots on frames 1, 8, 15 and so on up to 50, which makes 8.
        s.Frames(c.holdFrames);
        EXPECT_EQ(s.ShotsFired(), c.shotsWhileHeld);
        s.input->scripted().Release("Fire");
        s.Frames(60);
        EXPECT_EQ(s.ShotsFired(), c.shotsAfterRelease);
        EXPECT_EQ(w->mag, 30 - c.shotsAfterRelease);
    }
}

TEST(ShootFireTest, ABurstIsAcceptedAgainOnlyAfterTheCycleEnds) {
    ShootScene s;
    // The burst size is not set here, so the counts of 3 and 6 below rely on the one the weapon
    // comes with.
    s.Take(LONG, BURST, 1);
    s.Hold("Fire", 1);
    s.Frames(10);  // mid-burst / cycle still running
    s.Hold("Fire", 1);
    s.Frames(60);
    // Still 3: the pull made during the cycle is dropped, not queued to run after it.
    EXPECT_EQ(s.ShotsFired(), 3);
    s.Hold("Fire", 1);
    s.Frames(60);
    EXPECT_EQ(s.ShotsFired(), 6);
}

TEST(ShootFireTest, AutomaticShotsFollowAtTheRateOfTheWeapon) {
    // 0.1 s plus two steps, divided by the rate factor, rounded up to whole 0.02 s steps.
    struct Case {
        float rateFactor;
        // At factor 1, 0.14 s is 7 steps; at 2, 0.07 s is 3.5 steps and rounds up to 4; at 0.5,
        // 0.28 s is 14.
        int stepsBetweenShots;
    } cases[] = {{1.f, 7}, {2.f, 4}, {0.5f, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rateFactor);
        ShootScene s;
        // The fastest case fires at most 25 times in 100 frames, so a magazine of 100 never runs
        // empty and no reload breaks into the spacing.
        InteractiveWeapon* w = s.Take(LONG, AUTO, 0, 100);
        w->shotRateFactor = c.rateFactor;
        std::vector<int> shotFrames;
        s.input->scripted().Press("Fire");
        for (int frame = 0; frame < 100; ++frame) {
            const int before = s.ShotsFired();
            s.rt.RunFrame();
            if (s.ShotsFired() > before) shotFrames.push_back(frame);
        }
        // At least two gaps are needed, or the loop below could pass without comparing anything.
        ASSERT_GE(shotFrames.size(), 3u);
        for (size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.stepsBetweenShots) << "shot " << i;
    }
}

TEST(ShootFireTest, NoShotWithoutAimDuringReloadOrWithAnEmptyMagazine) {
    struct Case {
        const char* what;
        bool aimOn;
        bool reloading;
        int mag;
        int reserve;
    } cases[] = {
        {"aim state off", false, false, 30, 0},
        {"reload running", true, true, 30, 0},
        {"empty magazine, empty reserve", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        InteractiveWeapon* w = s.Take(LONG, SEMI, 2, c.mag, c.reserve);
        s.anim->SetBool("Aim", c.aimOn);
        s.anim->SetBool("Reload", c.reloading);
        s.Frames(1);
        // Counted just before the pull, so sounds from taking the weapon do not matter.
        const size_t heard = s.audio->played().size();
        s.Hold("Fire", 1);
        EXPECT_EQ(s.ShotsFired(), 0);
        EXPECT_EQ(w->mag, c.mag);
        EXPECT_EQ(s.audio->played().size(), heard);  // an empty magazine makes no sound
        EXPECT_FALSE(s.shoot->isShotAlive);
    }
}

TEST(ShootFireTest, AShotReachesTheBotItHitsWithTheSavedNameAndWeapon) {
    ShootScene s;
    InteractiveWeapon* w = s.Take(LONG, SEMI, 5);
    w->bulletDamage = 42;
    s.Hold("Fire", 1);
    // Stops the test here if nothing was hit, because the next line indexes the first hit.
    ASSERT_EQ(s.dummy->hits.size(), 1u);
    const TargetDummy::Hit& hit = s.dummy->hits[0];
    // The name is the one the scene stores in the preferences, not the shooter object's own name,
    // "Player".
    EXPECT_EQ(hit.name, "Saved Name");
    EXPECT_EQ(hit.weaponID, 5);
    EXPECT_FLOAT_EQ(hit.damage, 42);
    // The dummy stands at z 10 and the shot is expected to land 0.35 m nearer, at 9.65, on the
    // side facing the camera.
    EXPECT_NEAR(hit.location.z, 10 - 0.35f, 1e-3f);
    EXPECT_NEAR(hit.direction.z, 1, 1e-5f);
    ASSERT_EQ(s.ShotsFired(), 1);
    EXPECT_EQ(s.Events(MatchEventType::Shot)[0].weapon, 5);
    EXPECT_EQ(s.Events(MatchEventType::Shot)[0].hit, TargetDummy::kName);
}

TEST(ShootFireTest, AMissHitsNothingAndNamesNoVictim) {
    ShootScene s;
    s.Take(LONG, SEMI, 3);
    s.cam->SetEulerAngles({0, 90, 0});  // looking along +X, away from the dummy
    s.Hold("Fire", 1);
    EXPECT_TRUE(s.dummy->hits.empty());
    ASSERT_EQ(s.ShotsFired(), 1);
    EXPECT_EQ(s.Events(MatchEventType::Shot)[0].hit, "");
}

TEST(ShootFireTest, AnEnemyWithoutHealthIsLoggedAndTheShotStillSounds) {
    ShootScene s;
    GameObject* crate = GameObject::Create("Crate");
    crate->tag = "Enemy";
    // The crate spans z 4.5 to 5.5 on the line of fire, so it takes the shot before the dummy at z
    // 10 can.
    crate->transform()->SetPosition({0, 1.5f, 5});
    crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
    InteractiveWeapon* w = s.Take(LONG, SEMI, 1);
    const size_t heard = s.audio->played().size();
    // Capturing starts only now, so the crate's name must come from a message logged during the
    // shot.
    LogCapture log;
    s.Hold("Fire", 1);
    EXPECT_TRUE(log.Contains("Crate"));
    EXPECT_TRUE(s.dummy->hits.empty());
    ASSERT_EQ(s.audio->played().size(), heard + 1);
    // The clip is named after the weapon ID given to Take, here 1.
    EXPECT_EQ(s.audio->played().back().clip, "Shot1");
    EXPECT_EQ(w->mag, 29);
    EXPECT_TRUE(s.shoot->isShotAlive);
    EXPECT_EQ(s.ShotsFired(), 1);
}

TEST(ShootFireTest, ImpactEffectsByWhatTheShotStrikes) {
    struct Case {
        const char* what;
        float cameraYaw;
        bool wallAhead;
        const char* impact;  // the effect left at the hit point; "" for none
    } cases[] = {
        {"a bot bleeds", 0, false, "Blood(Clone)"},
        {"the world sparks", 90, true, "Sparks(Clone)"},
        {"nothing struck, no impact", 90, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootScene s;
        Transform* effects = GameObject::Create("Effects")->transform();
        for (const char* name : {"Flash", "Sparks", "Blood"}) {
            // The templates stay inactive under one parent, and the impact copies are looked for
            // beside them. An active child is therefore a live copy, recognisable by "(Clone)" in
            // its name.
            GameObject* g = GameObject::Create(name, effects);
            g->SetActive(false);
        }
        s.shoot->shot = effects->Find("Flash")->gameObject();
        s.shoot->sparks = effects->Find("Sparks")->gameObject();
        s.shoot->blood = effects->Find("Blood")->gameObject();
        if (c.wallAhead) {
            GameObject* wall = GameObject::Create("Wall");
            // A yaw of 90 looks along +X, where the wall's near face is at x 5.5.
            wall->transform()->SetPosition({6, 1.5f, 0});
            wall->AddComponent<BoxCollider>()->size = {1, 3, 3};
        }
        s.cam->SetEulerAngles({0, c.cameraYaw, 0});
        s.Take(LONG, SEMI, 1);
        s.Hold("Fire", 1);
        std::vector<std::string> impacts;
        for (int i = 0; i < effects->childCount(); ++i)
            if (GameObject* g = effects->GetChild(i)->gameObject(); g->activeSelf())
                impacts.push_back(g->name);
        // The whole list is compared, so a second impact or one of the wrong kind fails as well.
        EXPECT_EQ(impacts,
                  *c.impact ? std::vector<std::string>{c.impact} : std::vector<std::string>{});
        // The lifetime is in seconds and there are 50 frames in each; the two extra frames cover
        // the fraction the cast cuts off and the removal itself.
        s.Frames((int)(s.shoot->impactLife * 50) + 2);
        int left = 0;
        for (int i = 0; i < effects->childCount(); ++i)
            left += effects->GetChild(i)->gameObject()->activeSelf();
        EXPECT_EQ(left, 0);  // copies go once their time is over
    }
}
