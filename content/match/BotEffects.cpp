/*
 * Makes three particle templates for a bot, each of which plays one burst and removes itself when
 * a copy is switched on. The burst's life sets the emission time, the particle lifetime and the
 * removal delay together, so no object outlasts its particles for long.
 */
#include "content/match/BotEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/bots/AIController.h"

namespace {
constexpr float kFlashLife = 0.1f;
constexpr float kImpactLife = 0.5f;

struct Burst {
    const char* name;
    Color colour;
    int count;
    float speed;
    float fall;  // gravity modifier
    float life;
};

// An inactive template under `parent`: a burst of particles when a copy is switched on, and
// the copy's removal once the burst has played.
GameObject* BurstTemplate(const Burst& b, Transform* parent) {
    GameObject* g = GameObject::Create(b.name, parent);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->burstCount = b.count;
    // The cap equals the burst, so the whole burst fits.
    ps->maxParticles = b.count;
    ps->duration = b.life;
    ps->startLifetime = b.life;
    ps->startSpeed = b.speed;
    ps->startSize = 0.05f;
    ps->startColor = b.colour;
    ps->gravityModifier = b.fall;
    ps->shape = ParticleShape::Sphere;
    g->AddComponent<TimedRemoval>()->life = b.life;
    // Must be off before Start gets to run, or the template would remove itself.
    g->SetActive(false);
    return g;
}
}  // namespace

void TimedRemoval::Start() {
    Destroy(gameObject(), life);
}

void AddBotEffects(AIController* ai) {
    // This parent is left active; under an inactive one, copies could not play.
    Transform* effects = GameObject::Create("Effects")->transform();
    ai->shot =
        BurstTemplate({"Shot", Color(1.f, 0.85f, 0.35f, 1), 6, 1.5f, 0.f, kFlashLife}, effects);
    ai->sparks =
        BurstTemplate({"Sparks", Color(1.f, 0.95f, 0.6f, 1), 8, 3.f, 1.f, kImpactLife}, effects);
    ai->blood =
        BurstTemplate({"Blood", Color(0.7f, 0.05f, 0.05f, 1), 8, 1.5f, 1.f, kImpactLife}, effects);
}
