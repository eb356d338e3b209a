#pragma once
// The HUD pieces the match controller writes to, made bare for tests.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/RewerdMsg.h"

inline Text* NewText(const char* name) {
    return GameObject::Create(name)->AddComponent<Text>();
}

// The reward panel on its own active object, with all four texts.
inline RewerdMsg* NewRewardPanel() {
    RewerdMsg* msg = GameObject::Create("RewardPanel")->AddComponent<RewerdMsg>();
    msg->KillR = NewText("KillR");
    msg->WinR = NewText("WinR");
    msg->AdR = NewText("AdR");
    msg->Total = NewText("Total");
    return msg;
}
