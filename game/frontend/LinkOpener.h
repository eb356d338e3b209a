#pragma once
// LinkOpener: a button's link. openLink hands `link` to the desktop's opener; an empty or
// refused address gives a log line and nothing else.
#include <string>

#include "engine/core/Component.h"

class LinkOpener : public Behaviour {
    ZF_COMPONENT(LinkOpener)
  public:
    LinkOpener() = default;
    std::string link;

    // Bound to the button.
    void openLink();
};
