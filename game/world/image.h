#pragma once
// image: a marker on picture objects of the scenes; it has no behaviour.
#include "engine/core/Component.h"

class image : public Component {
    ZF_COMPONENT(image)
  public:
    image() = default;
};
