#pragma once
// Killer: the kill feed's entry point. Each death adds a copy of the inactive row template
// as the last child of the template's parent (the container's layout stacks them).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Killer : public Behaviour {
    ZF_COMPONENT(Killer)
  public:
    Killer() = default;
    // The row template: an inactive child of the container, carrying a KillFEED.
    Ref<GameObject> KillFeed;

    void addFeed(const std::string& name1, const std::string& name2, int weaponID);
};
