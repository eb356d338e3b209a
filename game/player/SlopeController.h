#pragma once
// SlopeController: keeps a character's feet on kerbs and slopes while it walks. A probe
// ahead in the walking direction lifts the character onto a low flat top; with nothing
// ahead, a push down keeps it on a slope or a small edge it walks off. Bots switch it off
// while they sleep and on when they wake.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Animator;
class Rigidbody;

class SlopeController : public Behaviour {
    ZF_COMPONENT(SlopeController)
  public:
    SlopeController() = default;
    Ref<Rigidbody> rig;
    Ref<Animator> anim;
    Vector3 oldPos{0};     // kept for the scene
    float r = 0.5f;        // reach of the probe ahead
    float Height = 0.3f;   // start of the probe above the feet
    float D = 0.3f;        // length of the probe
    float upPower = 10.f;  // kept for the scene
    int i = 0;             // odd: the component does nothing
    Vector3 pos{0};        // the last probe hit

    static constexpr float kMinStep = 0.1f;       // lower tops are walked over
    static constexpr float kMaxFlatSlant = 0.3f;  // of the top's normal, along x and z
    static constexpr float kGroundReach = 0.4f;   // of the ray that finds ground below
    static constexpr float kDownForce = 400.f;    // N
    // Everything but "Ignore Raycast" (2) and the player (8).
    static constexpr int kProbeMask = ~((1 << 2) | (1 << 8));

    void Awake() override;
    void FixedUpdate() override;
    // The probe of one physics step.
    void Update1();
};
