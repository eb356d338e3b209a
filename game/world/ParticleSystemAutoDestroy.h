#pragma once
// ParticleSystemAutoDestroy: removes a finished effect. It takes the particle system on its
// own object at Start and destroys the object once the system has stopped emitting and no
// particle is left. Effects that carry it play from their creation (playOnAwake or Play
// right away), so an effect not yet alive is one that has finished. Without a particle
// system it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParticleSystem;

class ParticleSystemAutoDestroy : public Behaviour {
    ZF_COMPONENT(ParticleSystemAutoDestroy)
  public:
    ParticleSystemAutoDestroy() = default;
    Ref<ParticleSystem> ps;

    void Start() override;
    void Update() override;
};
