#pragma once
// WaterMove: scrolls a water surface. It takes its renderer's own copy of the material and
// each frame sets the main texture offset to (x, y) and the "_DetailAlbedoMap" offset to
// (-x, -y), then moves x and y on by XSpeed and YSpeed hundredths of a texture unit per
// second, so the two layers drift apart.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class WaterMove : public Behaviour {
    ZF_COMPONENT(WaterMove)
  public:
    WaterMove() = default;
    MaterialPtr material;  // this object's own instance, taken at Start
    float XSpeed = 1.f;
    float YSpeed = 1.f;
    float x = 0.f;
    float y = 0.f;

    void Start() override;
    void Update() override;
};
