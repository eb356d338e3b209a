/*
 * Spawns, moves and expires the particles of one component. Enabling registers it with the
 * updater, whose Simulate calls first advance the live particles and then turn elapsed time into
 * new ones. Bursts, rate emission and direct calls all go through Emit, which applies the
 * maxParticles cap. Disabling empties the system and unregisters it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystemsUpdater.h"

namespace {
const Vector3 kGravity{0.f, -9.81f, 0.f};
}

void ParticleSystem::Attach() {
    // Emit and Play call this again, so a system enabled before the updater was installed can
    // still register later.
    if (state_.updater) return;
    state_.updater = ParticleSystemsUpdater::Get();
    if (state_.updater)
        state_.updater->Register(this);
    else
        Debug::LogWarning("ParticleSystem on '" + gameObject()->name +
                          "': no ParticleSystemsUpdater installed; particles will not move");
}

void ParticleSystem::OnEnable() {
    Attach();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    if (state_.updater) state_.updater->Unregister(this);
    state_.updater = nullptr;
}

Vector3 ParticleSystem::Direction() const {
    if (shape == ParticleShape::Sphere) return Random::onUnitSphere();
    // A point in the unit disc spread over the cone's opening, around local forward.
    Vector2 d =
        Random::insideUnitCircle() * std::tan(Mathf::Clamp(coneAngle, 0.f, 89.f) * Mathf::Deg2Rad);
    // The disc lies one unit ahead, so its radius tan(angle) puts the rim at that angle: 45
    // degrees gives radius 1 and a rim direction of (1, 0, 1) before normalizing. The 89 degree
    // limit keeps the tangent finite.
    Vector3 local = glm::normalize(Vector3(d.x, d.y, 1.f));
    return transform()->TransformDirection(local);
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    Attach();
    // maxParticles may have been lowered below the live count, hence the floor at zero.
    int room = std::max(0, maxParticles - (int)particles_.size());
    n = std::min(n, room);
    Vector3 origin = transform()->position();
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = Direction() * startSpeed;
        p.remainingLifetime = p.startLifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Play() {
    Attach();
    state_.emitting = true;
    state_.elapsed = 0.f;
    state_.pending = 0.f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    state_.emitting = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    Vector3 dv = kGravity * (gravityModifier * dt);
    size_t w = 0;
    // Compacts in place: survivors slide down to w, which never passes r, so no unread particle is
    // overwritten and order is kept.
    for (size_t r = 0; r < particles_.size(); ++r) {
        Particle& p = particles_[r];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 1e-6f) continue;
        p.velocity += dv;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!state_.emitting) return;
    float emitTime = dt;
    // Only the part of the step inside the duration emits: with duration 1, elapsed 0.9 and dt
    // 0.25, that is 0.1 seconds.
    if (!loop) emitTime = std::max(0.f, std::min(dt, duration - state_.elapsed));
    state_.elapsed += dt;
    state_.pending += std::max(0.f, emissionRate) * emitTime;
    // At rate 10 and dt 0.25, pending is 2.5: two are emitted and 0.5 carries over, so the next
    // step emits three. The small bias lets a sum rounded just under a whole number count, and the
    // clamp below absorbs the resulting negative remainder.
    int whole = (int)std::floor(state_.pending + 1e-4f);
    if (whole > 0) {
        state_.pending = std::max(0.f, state_.pending - (float)whole);
        Emit(whole);
    }
    if (!loop && state_.elapsed + 1e-6f >= duration) state_.emitting = false;
}
