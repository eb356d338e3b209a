#pragma once
// ParticleSystemsUpdater: advances every enabled ParticleSystem by game time after each
// frame's updates (time scale 0 holds them), and lists them for the renderer.
#include <vector>

#include "engine/core/Runtime.h"

class ParticleSystem;

class ParticleSystemsUpdater : public EngineSystem {
  public:
    // Adds the updater to `rt`, or returns the one it has.
    static ParticleSystemsUpdater* Install(Runtime& rt);
    // The current run's updater, or null.
    static ParticleSystemsUpdater* Get();

    // The enabled systems, in the order they were enabled.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    // Live particles over all systems.
    int particleCount() const;

    void AfterUpdate(float dt) override;

    // --- ParticleSystem ---
    void Register(ParticleSystem* s);
    void Unregister(ParticleSystem* s);

  private:
    std::vector<ParticleSystem*> systems_;
};
