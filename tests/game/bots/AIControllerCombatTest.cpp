// A bot's firing: the aim gate and the shot timer, the spread, what a shot strikes, the
// reload with the real animation controller, the hand and aim pass near the camera, Dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BotArena.h"
#include "content/match/BotEffects.h"
#include "engine/core/Find.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/bots/BotTuning.h"
#include "support/LogCapture.h"

namespace {
// Records the hits a struck body receives.
class RecordingHealth : public HealthManager {
    ZF_COMPONENT(RecordingHealth)
  public:
    RecordingHealth() = default;
    struct Hit {
        Vector3 direction;
        float damage;
        std::string name;
        int weaponID;
    };
    std::vector<Hit> hits;
    void TakeDamage(Vector3, Vector3 direction, float damage, std::string name,
                    int weaponID) override {
        hits.push_back({direction, damage, name, weaponID});
    }
};

// Counts the reload animation's end events reaching the bot's object.
class ReloadEndCounter : public Component {
    ZF_COMPONENT(ReloadEndCounter)
  public:
    ReloadEndCounter() = default;
    int count = 0;
    bool HandleMessage(std::string_view name, const MessageArg&) override {
        if (name == "EndReloadWeapon") ++count;
        return false;
    }
};

int LiveCopies(const std::string& templateName) {
    int n = 0;
    for (TimedRemoval* e : FindObjectsOfType<TimedRemoval>())
        if (e->gameObject()->name == templateName + "(Clone)") ++n;
    return n;
}

std::vector<GameObject*> Copies(const std::string& templateName) {
    std::vector<GameObject*> out;
    for (TimedRemoval* e : FindObjectsOfType<TimedRemoval>())
        if (e->gameObject()->name == templateName + "(Clone)") out.push_back(e->gameObject());
    return out;
}

struct CombatArena : BotArena {
    // A released bot after its setup, out of the match rotation and switched off, so that the
    // test runs its every-frame step (Update) and its after-update pass (LateUpdate) itself.
    AIController* Bot(const std::string& name, Vector3 pos) {
        AIController* ai = Release(name, pos);
        RunFrames(1);
        std::erase_if(gc->enemy, [ai](const Ref<AIController>& e) { return e.get() == ai; });
        ai->SetEnabled(false);
        return ai;
    }
    // A muzzle of the test's own at pos, facing along forward (world), with no flash.
    Transform* Aim(AIController* ai, Vector3 pos, Vector3 forward = Vec3::forward) {
        Transform* m = GameObject::Create("TestMuzzle")->transform();
        m->SetPosition(pos);
        m->SetRotation(Quat::LookRotation(forward, Vec3::up));
        ai->muzzle = m;
        return m;
    }
    // One firing step with the weapon raised to `weight` and the shot timer run out.
    void Fire(AIController* ai, float weight = 1.f) {
        ai->AimIk->solver.IKPositionWeight = weight;
        ai->isShoot = true;
        ai->ShootTime = 0;
        ai->Update();
    }
    // Fires one shot and lets it resolve: true with where its spark struck (the spark is then
    // removed) when it struck a surface.
    bool FireAtWall(AIController* ai, Vector3& struck) {
        Fire(ai);
        RunFor(0.12f);
        std::vector<GameObject*> sparks = Copies("Sparks");
        if (sparks.size() != 1) return false;
        struck = sparks[0]->transform()->position();
        Destroy(sparks[0]);
        RunFrames(1);
        return true;
    }
    // A body tagged like a bot, with a recording HealthManager on its rigid body.
    RecordingHealth* Target(Vector3 pos) {
        GameObject* g = GameObject::Create("Target");
        g->tag = "Enemy";
        g->transform()->SetPosition(pos);
        auto* c = g->AddComponent<CapsuleCollider>();
        c->SetCenter({0, 0.9f, 0});
        c->SetRadius(0.35f);
        c->SetHeight(1.8f);
        g->AddComponent<Rigidbody>()->isKinematic = true;
        return g->AddComponent<RecordingHealth>();
    }
};
}  // namespace

TEST(AIControllerCombatTest, FiresOnlyOnceTheAimIsAboveTheGate) {
    struct Case {
        float weight;
        bool fires;
    } cases[] = {{0.9f, false}, {0.91f, true}, {0.f, false}};
    CombatArena a;
    for (const Case& c : cases) {
        AIController* ai = a.Bot("Gate", {20, 0, 0});
        const float mag = ai->Mag;
        a.Fire(ai, c.weight);
        EXPECT_EQ(ai->Mag, c.fires ? mag - 1 : mag) << c.weight;
    }
}

// Missing content: no muzzle fires nothing and says so once; missing effect templates only
// leave out the effects.
TEST(AIControllerCombatTest, MissingMuzzleOrEffectsAreSkipped) {
    CombatArena a;
    AIController* ai = a.Bot("Bare", {20, 0, 0});
    LogCapture log;
    ai->muzzle = nullptr;
    const float mag = ai->Mag;
    a.Fire(ai);
    a.Fire(ai);
    EXPECT_EQ(ai->Mag, mag);
    int lines = 0;
    for (auto& [level, text] : log.lines) lines += text.find("has no muzzle") != std::string::npos;
    EXPECT_EQ(lines, 1);

    AIController* plain = a.Bot("Plain", {30, 0, 0});
    plain->shot = plain->sparks = plain->blood = nullptr;
    a.Aim(plain, {30, 1.2f, 0});
    a.Box({30, 1, 10.5f}, {4, 4, 1}, "Wall");
    const float plainMag = plain->Mag;
    a.Fire(plain);
    a.RunFor(0.12f);
    EXPECT_EQ(plain->Mag, plainMag - 1);
    EXPECT_EQ(LiveCopies("Sparks") + LiveCopies("Shot"), 0);
}

TEST(AIControllerCombatTest, PausesBetweenShotsAreTheWeaponsTimeDrawnAndRunThriceAsFast) {
    CombatArena a;
    AIController* ai = a.Bot("Rapid", {20, 0, 0});
    ai->Mag = 1000;
    ai->AimIk->solver.IKPositionWeight = 1;
    std::vector<float> pauses;
    float last = -1;
    while (pauses.size() < 200) {
        const float mag = ai->Mag;
        ai->isShoot = true;
        ai->Update();
        if (ai->Mag < mag) {
            if (last >= 0) pauses.push_back(Time::time() - last);
            last = Time::time();
        }
        a.RunFrames(1);
    }
    const float frame = 1.f / 60.f;
    const float lo = ai->miniShootTime / 3, hi = ai->MaxShootTime / 3;
    for (float p : pauses) {
        EXPECT_GE(p, lo - 1e-4f);
        EXPECT_LE(p, hi + frame + 1e-4f);
    }
    // The draws cover the whole range, not a part of it.
    EXPECT_LT(*std::min_element(pauses.begin(), pauses.end()), lo + 0.05f);
    EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()), hi - 0.05f);
}

// Shots into a wall 10 m ahead: the offsets per metre forward read from where they struck.
TEST(AIControllerCombatTest, SpreadLeansRightAndShrinksWithTheDistance) {
    CombatArena a;
    AIController* ai = a.Bot("Spread", {30, 0, 0});
    a.Box({30, 1.5f, 10.5f}, {12, 12, 1}, "Wall");
    const Vector3 o{30, 1.5f, 0};
    a.Aim(ai, o);
    ai->shootAccuricy = 0.7f;
    ai->dist = 12;
    ai->Mag = 1000;
    std::vector<float> xs, ys;
    for (int i = 0; i < 200; ++i) {
        Vector3 p;
        ASSERT_TRUE(a.FireAtWall(ai, p)) << i;
        const float forward = p.z - o.z - 0.25f;  // the sphere's centre when it touched
        xs.push_back((p.x - o.x) / forward);
        ys.push_back((p.y - o.y) / forward);
    }
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_GE(*xMin, -0.0049f - 3e-4f);
    EXPECT_LT(*xMin, 0.005f);
    EXPECT_LE(*xMax, 0.0584f + 3e-4f);
    EXPECT_GT(*xMax, 0.05f);
    EXPECT_GE(*yMin, -0.0584f - 3e-4f);
    EXPECT_LT(*yMin, -0.05f);
    EXPECT_LE(*yMax, 0.0584f + 3e-4f);
    EXPECT_GT(*yMax, 0.05f);
}

// A target at the muzzle (dist 0) still gives a finite direction: in a closed room every
// shot strikes a wall.
TEST(AIControllerCombatTest, ShotAtATargetAtTheMuzzleStaysFinite) {
    CombatArena a;
    AIController* ai = a.Bot("Close", {30, 0, 20});
    const Vector3 c{30, 2, 20};
    a.Box(c + Vector3(0, 6, 0), {14, 1, 14}, "Ceiling");
    a.Box(c + Vector3(6, 0, 0), {1, 14, 14}, "East");
    a.Box(c + Vector3(-6, 0, 0), {1, 14, 14}, "West");
    a.Box(c + Vector3(0, 0, 6), {14, 14, 1}, "North");
    a.Box(c + Vector3(0, 0, -6), {14, 14, 1}, "South");
    a.Aim(ai, c);
    ai->dist = 0;
    ai->Mag = 100;
    for (int i = 0; i < 10; ++i) {
        Vector3 p;
        ASSERT_TRUE(a.FireAtWall(ai, p)) << i;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_LE(Vec3::Distance(p, c), 10.f);
    }
}

TEST(AIControllerCombatTest, WhatAShotStrikesTakesTheHitAndShowsItsEffects) {
    enum class Struck { Bot, Player, Wall };
    struct Case {
        const char* what;
        Struck struck;
        float distP;
        int blood, sparks, flashes;
    } cases[] = {
        {"bot, shooter 50 m from the player", Struck::Bot, 50.f, 1, 0, 1},
        {"bot, shooter 50.01 m from the player", Struck::Bot, 50.01f, 0, 0, 0},
        {"the player", Struck::Player, 10.f, 1, 0, 1},
        {"a wall", Struck::Wall, 10.f, 0, 1, 1},
        {"nothing within 40 m", Struck::Wall, 10.f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatArena a;
        AIController* ai = a.Bot("Shooter", {20, 0, -40});
        ai->shootAccuricy = 0.01f;
        ai->dist = 10;
        ai->distP = c.distP;
        RecordingHealth* target = nullptr;
        if (c.struck == Struck::Player) {
            a.Aim(ai, {0, 1.2f, -40}, Vec3::back);  // the player stands at (0, 0, -50)
        } else {
            a.Aim(ai, {20, 1.2f, -40});
            if (c.struck == Struck::Bot) target = a.Target({20, 0, -30});
            if (c.struck == Struck::Wall && c.sparks) a.Box({20, 1, -30}, {4, 4, 1}, "Wall");
        }
        const float health = a.playerHealth->Health;
        a.Fire(ai);
        a.RunFor(0.12f);
        EXPECT_EQ(LiveCopies("Blood"), c.blood);
        EXPECT_EQ(LiveCopies("Sparks"), c.sparks);
        EXPECT_EQ(LiveCopies("Shot"), c.flashes);
        if (target) {
            ASSERT_EQ(target->hits.size(), 1u);
            EXPECT_EQ(target->hits[0].damage, (float)ai->Demage);
            EXPECT_EQ(target->hits[0].name, "Shooter");
            EXPECT_EQ(target->hits[0].weaponID, ai->wepaon->WeaponID);
            EXPECT_NEAR(target->hits[0].direction.z, -10.f, 1e-3f);  // shooter minus collider
        }
        if (c.struck == Struck::Player) {
            EXPECT_EQ(a.playerHealth->Health, health - (float)ai->Demage);
            EXPECT_EQ(a.playerHealth->KillerName, "Shooter");
        } else {
            EXPECT_EQ(a.playerHealth->Health, health);
        }
        // The effects remove themselves.
        a.RunFor(0.6f);
        EXPECT_EQ(LiveCopies("Blood") + LiveCopies("Sparks") + LiveCopies("Shot"), 0);
    }
}

TEST(AIControllerCombatTest, ShotStartingInsideItsOwnBodyPassesThroughIt) {
    CombatArena a;
    AIController* ai = a.Bot("Self", {30, 0, 0});
    a.Box({30, 1, 10.5f}, {4, 4, 1}, "Wall");
    a.Aim(ai, {30, 1.2f, 0});  // the capsule's middle
    ai->shootAccuricy = 0.01f;
    ai->dist = 10;
    const float health = ai->HEALTH;
    Vector3 p;
    ASSERT_TRUE(a.FireAtWall(ai, p));
    EXPECT_NEAR(p.z, 10.f, 0.01f);
    EXPECT_EQ(LiveCopies("Blood"), 0);
    EXPECT_EQ(ai->HEALTH, health);
}

TEST(AIControllerCombatTest, DyingBotFiresNoNewShotButItsLastShotStillLands) {
    CombatArena a;
    AIController* ai = a.Bot("Dying", {20, 0, 0});
    RecordingHealth* target = a.Target({20, 0, 10});
    a.Aim(ai, {20, 1.2f, 0});
    ai->shootAccuricy = 0.01f;
    ai->dist = 10;
    const float mag = ai->Mag;
    a.Fire(ai);
    ai->anim->SetInteger("die", 1);
    a.Fire(ai);
    a.RunFrames(1);
    a.Fire(ai);
    EXPECT_EQ(ai->Mag, mag - 1);
    a.RunFor(0.12f);
    EXPECT_EQ(target->hits.size(), 1u);
}

TEST(AIControllerCombatTest, EmptyMagazineRefillsFromTheReserveHalfASecondLater) {
    struct Case {
        float bullets;
        float mag, reserve;
    } cases[] = {{30, 30, 0}, {29, 29, 0}, {0, 0, 0}, {75, 30, 45}};
    CombatArena a;
    for (const Case& c : cases) {
        AIController* ai = a.Bot("Reloader", {20, 0, 0});
        ai->MagSize = 30;
        ai->Mag = 1;
        ai->bullets = c.bullets;
        a.Fire(ai);
        EXPECT_TRUE(ai->Reloading);
        a.RunFor(0.45f);
        EXPECT_EQ(ai->Mag, 0.f);
        a.Fire(ai);  // no shot while reloading
        EXPECT_EQ(ai->Mag, 0.f);
        a.RunFor(0.1f);
        EXPECT_EQ(ai->Mag, c.mag) << c.bullets;
        EXPECT_EQ(ai->bullets, c.reserve) << c.bullets;
        EXPECT_TRUE(ai->anim->GetBool("Reload"));
        // An empty reserve leaves the bot out of ammunition.
        EXPECT_EQ(ai->bullets + ai->Mag <= 0, c.bullets == 0) << c.bullets;
    }
}

// With the real animation controller: the reload animation's end event clears Reloading
// once, and the bot fires again once its weapon is raised.
TEST(AIControllerCombatTest, RealReloadAnimationEndsTheReloadOnceAndFiringResumes) {
    CombatArena a;
    AIController* ai = a.Bot("Live", {20, 0, 0});
    auto* ends = ai->gameObject()->AddComponent<ReloadEndCounter>();
    GameObject* head = GameObject::Create("TargetHead");
    head->transform()->SetPosition(ai->transform()->position() + Vector3(0, 1.6f, 15));
    ai->TarHead = head->transform();
    ai->target = head->transform()->position();
    ai->anim->SetEnabled(true);
    ai->anim->SetBool("Aim", true);
    ai->Mag = 2;
    ai->bullets = 60;
    ai->SetEnabled(true);
    std::vector<float> shots;
    float emptied = -1, refired = -1;
    for (int i = 0; i < 60 * 8 && refired < 0; ++i) {
        const float mag = ai->Mag;
        ai->isShoot = true;
        a.RunFrames(1);
        if (ai->Mag == mag - 1) {
            shots.push_back(Time::time());
            if (ai->Mag == 0) {
                emptied = Time::time();
            } else if (emptied >= 0) {
                refired = Time::time();
            }
        }
    }
    ASSERT_GE(emptied, 0);
    ASSERT_GE(refired, 0);
    EXPECT_EQ(ends->count, 1);
    EXPECT_FALSE(ai->Reloading);
    EXPECT_FALSE(ai->anim->GetBool("Reload"));
    // 0.5 s to the refill, the reload animation to its end, then the weapon comes up again
    // (about 0.22 s) and the shot timer left from the emptying shot runs out.
    const AnimatorController& ctrl = *ai->anim->runtimeAnimatorController;
    const int body = BotTuning::kUpperBodyLayer;
    const float reload = ctrl.state(body, ctrl.FindState(body, "Reload")).length;
    const float gap = refired - emptied;
    EXPECT_GT(gap, 0.5f + reload);
    EXPECT_LT(gap, 0.5f + reload + 0.1f + 0.25f + ai->MaxShootTime / 3);
    // No second end event while the next magazine is being fired.
    ai->isShoot = false;
    a.RunFor(3);
    EXPECT_EQ(ends->count, 1);
}

TEST(AIControllerCombatTest, OtherBotsReadItsShotLayerAsFiringWhileItAims) {
    CombatArena a;
    AIController* ai = a.Bot("Aimer", {20, 0, 0});
    ai->anim->SetEnabled(true);
    auto shotLayer = [&] {
        const AnimatorStateInfo s = ai->anim->GetCurrentAnimatorStateInfo(BotTuning::kBotShotLayer);
        return s.IsName("rifle_shot") ? "rifle_shot" : s.IsName("rifle_idle") ? "rifle_idle" : "?";
    };
    a.RunFrames(2);
    EXPECT_STREQ(shotLayer(), "rifle_idle");
    ai->anim->SetBool("Aim", true);
    a.RunFrames(2);
    EXPECT_STREQ(shotLayer(), "rifle_shot");
    a.RunFor(2);  // for as long as it aims
    EXPECT_STREQ(shotLayer(), "rifle_shot");
    ai->anim->SetBool("Aim", false);
    a.RunFrames(2);
    EXPECT_STREQ(shotLayer(), "rifle_idle");
}

// The pass runs within 100 m of the camera, or within 50 m behind it; skipped, the aim
// weight keeps its value.
TEST(AIControllerCombatTest, FarOrBehindTheCameraTheAimKeepsItsWeight) {
    struct Case {
        float along;  // metres along the camera's forward; negative behind
        bool runs;
    } cases[] = {{99.f, true}, {100.f, false}, {-60.f, false}, {-49.f, true}};
    CombatArena a;
    int n = 0;
    for (const Case& c : cases) {
        AIController* ai = a.Bot("Far" + std::to_string(n++), {20, 0, 0});
        const Transform* cam = Camera::main()->transform();
        ai->transform()->SetPosition(cam->position() + cam->forward() * c.along);
        if (!ai->tar) ai->Update1();
        ai->Update1();  // measures the camera
        ASSERT_NEAR(ai->CamDist, std::abs(c.along), 1e-2f);
        ai->target = ai->transform()->position() + ai->transform()->forward() * 10.f;
        ai->anim->SetBool("Aim", true);
        ai->AimIk->solver.IKPositionWeight = 0.5f;
        ai->LateUpdate();
        EXPECT_EQ(ai->AimIk->solver.IKPositionWeight > 0.5f, c.runs) << c.along;
        if (!c.runs) {
            EXPECT_EQ(ai->AimIk->solver.IKPositionWeight, 0.5f);
        }
    }
}

TEST(AIControllerCombatTest, AimRisesOnlyTowardATargetAheadWhileAlive) {
    struct Case {
        const char* what;
        float sideways;
        bool reload;
        float health;
        bool rises;
    } cases[] = {
        {"ahead", 0.f, false, 100.f, true},
        {"3.9 m to the side", 3.9f, false, 100.f, true},
        {"4 m to the side", 4.f, false, 100.f, false},
        {"reloading", 0.f, true, 100.f, false},
        {"health exactly 0", 0.f, false, 0.f, true},
        {"dead", 0.f, false, -1.f, false},
    };
    CombatArena a;
    for (const Case& c : cases) {
        AIController* ai = a.Bot("Aim", {20, 0, 0});
        if (!ai->tar) ai->Update1();
        ai->Update1();
        ASSERT_TRUE(ai->TarHead);
        const Transform* t = ai->transform();
        ai->target = t->position() + t->forward() * 10.f + t->right() * c.sideways;
        ai->anim->SetBool("Aim", true);
        ai->anim->SetBool("Reload", c.reload);
        ai->HEALTH = c.health;
        ai->AimIk->solver.IKPositionWeight = 0.5f;
        ai->LateUpdate();
        const float w = ai->AimIk->solver.IKPositionWeight;
        if (c.rises) {
            EXPECT_GT(w, 0.5f) << c.what;
            EXPECT_EQ(ai->lookAt->solver.IKPositionWeight, 1.f) << c.what;
        } else {
            EXPECT_EQ(w, 0.f) << c.what;
        }
    }
}

TEST(AIControllerCombatTest, DanceDropsTheWeaponOntoTheGroundAndSwitchesTheBotOff) {
    CombatArena a;
    AIController* ai = a.Bot("Dancer", {20, 0, 0});
    ai->SetEnabled(true);
    ai->anim->SetEnabled(true);
    ai->anim->SetBool("Aim", true);
    GameObject* weapon = ai->OwnWeapon.get();
    ai->Dance();
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(ai->AimIk->enabled());
    EXPECT_EQ(ai->anim->GetInteger("Weapon"), 0);
    EXPECT_FALSE(ai->anim->GetBool("Aim"));
    EXPECT_EQ(weapon->transform()->parent(), nullptr);
    ASSERT_TRUE(weapon->GetComponent<Rigidbody>());
    a.RunFor(0.5f);
    EXPECT_TRUE(ai->anim->GetCurrentAnimatorStateInfo(BotTuning::kBaseLayer).IsName("Dance") ||
                ai->anim->GetNextAnimatorStateInfo(BotTuning::kBaseLayer).IsName("Dance"));
    a.RunFor(3);
    const float y = weapon->transform()->position().y;
    EXPECT_GT(y, -0.1f);  // it lies on the ground instead of falling through it
    EXPECT_LT(y, 0.5f);
}

// Two bots 15 m apart, engaged with each other: the real pose, aim solver and muzzle put their
// shots on the other bot, magazine after magazine.
TEST(AIControllerCombatTest, TwoBotsFacingEachOtherFireReloadAndFireAgain) {
    CombatArena a;
    AIController* bots[2] = {a.Bot("East", {20, 0, 0}), a.Bot("West", {20, 0, 15})};
    bots[1]->transform()->SetRotation(Quat::Euler(0, 180, 0));
    int shots[2] = {0, 0}, reloads[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        AIController* ai = bots[i];
        AIController* other = bots[1 - i];
        ai->TarHead = other->anim->GetBoneTransform(HumanBodyBones::Head);
        ai->target = other->transform()->position();
        ai->dist = 15;
        ai->distP = 30;
        ai->HEALTH = 1e6f;  // this is about firing, not about who falls first
        ai->anim->SetEnabled(true);
        ai->SetEnabled(true);
    }
    int hits = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        float mags[2];
        for (int i = 0; i < 2; ++i) {
            bots[i]->anim->SetBool("Aim", true);
            bots[i]->ahead = true;
            bots[i]->isShoot = true;
            mags[i] = bots[i]->Mag;
        }
        a.RunFrames(1);
        for (int i = 0; i < 2; ++i) {
            if (bots[i]->Mag < mags[i]) ++shots[i];
            if (bots[i]->Mag > mags[i]) ++reloads[i];
        }
        hits = std::max(hits, LiveCopies("Blood"));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(reloads[i], 1) << i;
        EXPECT_GT(shots[i], (int)bots[i]->MagSize) << i;  // fired again after the reload
    }
    EXPECT_GT(hits, 0);
}

TEST(AIControllerCombatTest, LeftHandHoldsTheGripOnlyInARifleStateWhileAlive) {
    struct Case {
        const char* what;
        int weapon;  // "Weapon": 2 rifle states, 0 weapon down
        float health;
        bool onGrip;
    } cases[] = {
        {"rifle held", 2, 100.f, true},
        {"weapon down", 0, 100.f, false},
        {"health exactly 0", 2, 0.f, false},
    };
    CombatArena a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIController* ai = a.Bot("Hand", {20, 0, 0});
        ai->anim->SetEnabled(true);
        ai->anim->SetInteger("Weapon", c.weapon);
        a.RunFor(1);
        ai->HEALTH = c.health;
        const Transform* hand = ai->anim->GetBoneTransform(HumanBodyBones::LeftHand);
        const Transform* grip = ai->wepaon->leftHandPos.get();
        const float before = Vec3::Distance(hand->position(), grip->position());
        ai->LateUpdate();
        const float after = Vec3::Distance(hand->position(), grip->position());
        // The held rifle's grip lies beyond the arm's reach in the low pose: the hand goes as
        // far toward it as the arm allows.
        if (c.onGrip) {
            EXPECT_LT(after, before - 0.05f);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}
