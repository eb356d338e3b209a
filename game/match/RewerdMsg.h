#pragma once
// RewerdMsg: the end-of-match reward panel (kill, win and ad rewards and their total).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;

class RewerdMsg : public Behaviour {
    ZF_COMPONENT(RewerdMsg)
  public:
    RewerdMsg() = default;
    Ref<Text> KillR, WinR, AdR, Total;

    // Fills the texts: "X <n>" each, and the sum.
    void Show(int killR, int winR, int adR);
};
