#pragma once
// Zone: the safe zone. The match stops its damage and switches it off when the match ends;
// the countdown, the shrink and the damage tick come with the zone itself.
#include "engine/core/Component.h"

class Zone : public Behaviour {
    ZF_COMPONENT(Zone)
  public:
    Zone() = default;
    // false once StopDamage ran: no more damage ticks.
    bool RUN = true;
    // Ends the damage dealt outside the zone.
    void StopDamage() { RUN = false; }
};
