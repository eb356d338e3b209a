#pragma once
// PlayerStateReporter: on the player object, publishes a PlayerState match event once per
// game second while the player lives: position, health, helmet protection, whether it
// stands on ground, and its horizontal speed over the last frame (a spawn or other
// teleport in an earlier frame does not count as movement).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerStateReporter : public Behaviour {
    ZF_COMPONENT(PlayerStateReporter)
  public:
    PlayerStateReporter() = default;

    // Game seconds between two reports.
    float interval = 1.f;

    void Start() override;
    void Update() override;

  private:
    // Game time since the last report (double: a float drifts over a long match).
    double sinceReport_ = 0;
    Vector3 lastFramePos_{0};
};
