#pragma once
// UIMoveRotate: keeps an object spinning and drifting along its own axes, optionally wrapped
// back to where it started, and optionally breathing in scale. Meant for UI objects: the
// breathing scale is flat (z scale 0).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIMoveRotate : public Behaviour {
    ZF_COMPONENT(UIMoveRotate)
  public:
    UIMoveRotate() = default;
    Vector3 roateSpeed{0};   // degrees per second about the object's own x, y, z
    Vector3 moveSpeed{0};    // units per second along the object's own axes
    float scale = 1;         // breathing amplitude
    float scaleSpeed = 0;    // breathing phase advance, radians per second
    bool useScale = false;   // breathing on
    bool ResetDist = false;  // drifting wraps back to stPos
    float resetDist = 0;     // world distance from stPos beyond which the object jumps back
    Vector3 stPos{0};        // world position before the first frame
    float v = 0;             // breathing phase, radians

    void Start() override;
    void Update() override;
};
