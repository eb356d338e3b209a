/*
 * Steps the registered particle systems after each update and finds or installs the single updater
 * of a runtime. Systems add and remove themselves; the list holds plain pointers, so each must
 * unregister before it is destroyed.
 */
#include "engine/particles/ParticleSystemsUpdater.h"

#include <algorithm>
#include <memory>

#include "engine/particles/ParticleSystem.h"

ParticleSystemsUpdater* ParticleSystemsUpdater::Install(Runtime& rt) {
    if (auto* existing = rt.GetSystem<ParticleSystemsUpdater>()) return existing;
    return rt.AddSystem(std::make_unique<ParticleSystemsUpdater>());
}

ParticleSystemsUpdater* ParticleSystemsUpdater::Get() {
    return Runtime::hasCurrent() ? Runtime::current().GetSystem<ParticleSystemsUpdater>() : nullptr;
}

int ParticleSystemsUpdater::particleCount() const {
    int n = 0;
    for (const ParticleSystem* s : systems_) n += s->particleCount();
    return n;
}

void ParticleSystemsUpdater::AfterUpdate(float dt) {
    if (dt <= 0.f) return;
    for (ParticleSystem* s : systems_) s->Simulate(dt);
}

void ParticleSystemsUpdater::Register(ParticleSystem* s) {
    // A second entry would make the system simulate twice per frame.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void ParticleSystemsUpdater::Unregister(ParticleSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}
