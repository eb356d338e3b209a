// Particle systems under the simulated clock: emission counts and the cap, lifetime and
// IsAlive, rate emission over a duration, loops, gravity, directions and determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsUpdater.h"
#include "support/LogCapture.h"

namespace {
// Exact frame counts, particle counts and velocities are checked on one particle system driven by
// a simulated clock. The fixture's members build in order: the runtime first, then the updater
// that moves particles, then the system, and both later ones need the runtime to exist. A test
// sets fields, calls Emit or Play, runs frames and reads the particles back. The seed test builds
// further runtimes of its own, and the test without an updater skips the fixture.
struct ParticleSystemTest : ::testing::Test {
    Runtime rt;  // 60 frames per second
    ParticleSystemsUpdater* updater = ParticleSystemsUpdater::Install(rt);
    ParticleSystem* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();

    // Frames run until IsAlive reads false (checked after each frame).
    int FramesAlive(int limit = 2000) {
        for (int n = 0; n < limit; ++n) {
            // The check comes before the frame, so a system that is already dead gives 0.
            if (!ps->IsAlive()) return n;
            rt.RunFrame();
        }
        // A system that never dies gives the limit, so a test fails on the number and does not
        // hang.
        return limit;
    }
};
}  // namespace

TEST_F(ParticleSystemTest, EmitAddsParticlesUpToTheCap) {
    ps->maxParticles = 10;
    EXPECT_FALSE(ps->IsAlive());
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    // 4 live plus 20 asked would be 24, so just 6 of these fit under the cap of 10.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 10);
    // A negative count neither adds nor removes particles.
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeOfGameTime) {
    // Half a second is 30 frames. Ten run before the pause and the 100 paused ones use up nothing,
    // which leaves the 20 counted at the end.
    ps->startLifetime = 0.5f;
    ps->Emit(3);
    rt.RunFrames(10);
    Time::SetTimeScale(0.f);
    rt.RunFrames(100);  // held while paused
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.5f - 10.f / 60.f, 1e-4f);
    Time::SetTimeScale(1.f);
    EXPECT_EQ(FramesAlive(), 20);
    EXPECT_EQ(updater->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayEmitsByRateForTheDurationThenRunsOut) {
    ps->emissionRate = 30.f;
    ps->duration = 1.f;
    ps->startLifetime = 0.25f;
    ps->burstCount = 5;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());
    // The burst is counted by hand, because the first frame ages those five before the loop looks
    // for fresh ones.
    int emitted = 5, last = 5;
    for (int f = 0; f < 60; ++f) {
        rt.RunFrame();
        // New particles are those with a full lifetime minus nothing yet simulated.
        int fresh = 0;
        // A particle emitted in this frame has not aged yet, so its two lifetimes are exactly
        // equal. Each one is therefore counted once, in its first frame.
        for (const Particle& p : ps->particles())
            if (p.remainingLifetime == p.startLifetime) ++fresh;
        emitted += fresh;
        last = ps->particleCount();
    }
    // 5 from the burst plus 30 per second for 1 second.
    EXPECT_EQ(emitted, 35);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(last, 0);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(FramesAlive(), 15);  // the last particles live 0.25 s
}

TEST_F(ParticleSystemTest, LoopEmitsUntilStopped) {
    ps->loop = true;
    ps->emissionRate = 10.f;
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    ps->maxParticles = 1000;
    ps->Play();
    // 300 frames are 5 seconds, ten times the duration, so a system that did not loop would have
    // run out long before.
    rt.RunFrames(300);
    EXPECT_TRUE(ps->isPlaying());
    // The steady count is rate times lifetime, 10 * 0.5 = 5. One more or less depends on whether a
    // birth or a death falls on the last frame.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    // Stop ends emission but keeps live particles, so the youngest can last 0.5 s, or 30 frames.
    EXPECT_LE(FramesAlive(), 30);
}

TEST_F(ParticleSystemTest, VelocitiesFollowShapeSpeedAndGravity) {
    ps->startSpeed = 4.f;
    ps->coneAngle = 20.f;
    ps->maxParticles = 200;
    ps->transform()->SetRotation(Quat::Euler(0, 90, 0));  // forward = +X
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        ASSERT_NEAR(glm::length(p.velocity), 4.f, 1e-4f);
        float angle =
            std::acos(glm::dot(glm::normalize(p.velocity), Vector3(1, 0, 0))) * Mathf::Rad2Deg;
        ASSERT_LE(angle, 20.f + 1e-3f);
    }
    // The 200 cone particles fill the cap. Without the clear, the next Emit would add nothing and
    // the loop would read the old velocities.
    ps->Clear();
    ps->shape = ParticleShape::Sphere;
    ps->Emit(200);
    int below = 0;
    for (const Particle& p : ps->particles()) below += p.velocity.y < 0.f;
    EXPECT_EQ(ps->particleCount(), 200);
    EXPECT_GT(below, 60);  // all directions, not a cone
    ps->Clear();

    ps->gravityModifier = 2.f;
    // With no start speed, gravity alone sets the velocity: 2 * 9.81 over 60 frames, or 1 second.
    // The lifetime of 10 s keeps the particle alive until it is read.
    ps->startSpeed = 0.f;
    ps->startLifetime = 10.f;
    ps->transform()->SetPosition(Vector3(0, 100, 0));
    ps->Emit(1);
    rt.RunFrames(60);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -2.f * 9.81f, 1e-2f);
    EXPECT_LT(ps->particles()[0].position.y, 100.f - 9.f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        Runtime r(std::move(o));
        ParticleSystemsUpdater::Install(r);
        auto* s = GameObject::Create("p")->AddComponent<ParticleSystem>();
        s->Emit(5);
        r.RunFrames(3);
        std::vector<Vector3> out;
        for (const Particle& p : s->particles()) out.push_back(p.position);
        return out;
    };
    // Positions are compared without a tolerance, so any random draw taken from outside the seeded
    // runtime would break this.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, DisablingClearsAndPlayOnAwakeRestarts) {
    ps->playOnAwake = true;
    ps->loop = true;
    ps->emissionRate = 60.f;
    ps->Emit(10);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(updater->systems().empty());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    rt.RunFrames(2);
    // 60 per second at 60 frames per second is one particle a frame. The ten emitted before the
    // switch are gone.
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST(ParticleSystemWithoutUpdater, WarnsThatParticlesWillNotMove) {
    // The capture starts before the runtime and the component, so a warning from any of these
    // steps is caught.
    LogCapture log;
    Runtime rt;
    auto* s = GameObject::Create("p")->AddComponent<ParticleSystem>();
    s->Emit(1);
    EXPECT_EQ(s->particleCount(), 1);
    EXPECT_TRUE(log.Contains("no ParticleSystemsUpdater"));
}

TEST_F(ParticleSystemTest, ACopyStartsEmptyAndStopped) {
    ps->loop = true;
    ps->Play();
    ps->Emit(5);
    ParticleSystem* twin = Instantiate(ps->gameObject())->GetComponent<ParticleSystem>();
    EXPECT_EQ(twin->particleCount(), 0);
    EXPECT_FALSE(twin->IsAlive());
    // The copy is registered with the updater although it is stopped and empty.
    EXPECT_EQ(updater->systems().size(), 2u);
}
