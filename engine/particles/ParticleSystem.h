#pragma once
// ParticleSystem: a world-space particle effect at its object. Particles leave the
// object's position along a cone around its forward axis (or in all directions), live
// startLifetime seconds of game time, and fall with gravityModifier times gravity.
// Emit(n) adds particles at once; Play() emits emissionRate per second for `duration`
// seconds (or until Stop while `loop`), plus `burstCount` at the start. The
// ParticleSystemsUpdater advances every enabled system after each frame's updates.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/particles/Particle.h"

class ParticleSystemsUpdater;

enum class ParticleShape { Cone, Sphere };

class ParticleSystem : public Behaviour {
    ZF_COMPONENT(ParticleSystem)
  public:
    float startLifetime = 1.f;  // seconds
    float startSpeed = 5.f;     // metres per second
    float startSize = 0.1f;     // metres
    Color startColor = Color::white();
    int maxParticles = 100;  // live particles at most; emission beyond is dropped
    bool loop = false;
    bool playOnAwake = false;  // Play each time the system is enabled
    float emissionRate = 0.f;  // particles per second while playing
    int burstCount = 0;        // particles emitted by Play
    float gravityModifier = 0.f;
    float duration = 1.f;  // seconds of emission per Play (without loop)
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.f;  // degrees from the forward axis

    // Adds up to n particles now (fewer when maxParticles would be exceeded).
    void Emit(int n);
    // Starts emitting (restarts the duration), emitting the burst.
    void Play();
    // Stops emitting; live particles run out their lifetime.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Any particle alive, or still emitting.
    bool IsAlive() const { return !particles_.empty() || state_.emitting; }
    bool isPlaying() const { return state_.emitting; }
    int particleCount() const { return (int)particles_.size(); }
    // The live particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the particles `dt` seconds on, ends the dead, and emits by rate.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Run state; a copy (Instantiate) starts empty and stopped.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
        bool emitting = false;
        float elapsed = 0.f;
        float pending = 0.f;  // fraction of a particle owed by the rate
        ParticleSystemsUpdater* updater = nullptr;
    };
    struct Particles : std::vector<Particle> {
        Particles() = default;
        Particles(const Particles&) : std::vector<Particle>() {}
        Particles& operator=(const Particles&) { return *this; }
    };
    Vector3 Direction() const;
    void Attach();

    State state_;
    Particles particles_;
};
