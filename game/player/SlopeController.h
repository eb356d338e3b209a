#pragma once
// SlopeController: keeps a character's feet on slopes and steps. Bots switch it off while
// they sleep and on when they wake; its ground work comes with the character's feet.
#include "engine/core/Component.h"

class SlopeController : public Behaviour {
    ZF_COMPONENT(SlopeController)
  public:
    SlopeController() = default;
};
