/*
 * Polls the particle system found at Start and destroys the whole object, not just this component,
 * once the system is no longer alive.
 */
#include "game/world/ParticleSystemAutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/particles/ParticleSystem.h"

void ParticleSystemAutoDestroy::Start() {
    ps = GetComponent<ParticleSystem>();
}

void ParticleSystemAutoDestroy::Update() {
    if (ps && !ps->IsAlive()) Destroy(gameObject());
}
