/*
 * Measures each frame how far the object has moved, adds up game time, and publishes a state event
 * whenever the interval has passed, unless the player is dead.
 */
#include "game/player/PlayerStateReporter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/MatchEvents.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/PlayerHealthManager.h"

// Frame lengths add up to a second only within rounding; a report must not slip a frame.
static constexpr double kTimeEpsilon = 1e-6;

void PlayerStateReporter::Start() {
    lastFramePos_ = transform()->position();
}

void PlayerStateReporter::Update() {
    Vector3 pos = transform()->position();
    Vector3 moved = pos - lastFramePos_;
    lastFramePos_ = pos;
    float dt = Time::deltaTime();
    sinceReport_ += dt;
    if (sinceReport_ + kTimeEpsilon < interval) return;
    // The remainder carries over to keep the pace: 1.016 s at an interval of 1 leaves 0.016. The
    // max removes the tiny negative value that the epsilon lets through.
    sinceReport_ = std::max(0.0, sinceReport_ - interval);

    const PlayerHealthManager* health = gameObject()->GetComponent<PlayerHealthManager>();
    if (health && (health->KILLED || health->Health < 0)) return;
    MatchEvent e;
    e.type = MatchEventType::PlayerState;
    e.pos = pos;
    e.health = health ? health->Health : 0.f;
    e.extra = health ? health->ExtraHelth : 0.f;
    const BasicBehaviour* manager = gameObject()->GetComponent<BasicBehaviour>();
    e.grounded = manager && manager->IsGrounded();
    // Height is left out, so falling adds no speed, and a frame of length 0 reports 0.
    e.speed = dt > 0 ? std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt : 0.f;
    MatchEvents::Publish(e);
}
