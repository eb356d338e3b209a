#include "game/frontend/StartupMsg.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

void StartupMsg::Start() {
    StartSequence(Check());
}

std::string StartupMsg::Key() const {
    return "msg" + std::to_string(id);
}

Sequence StartupMsg::Check() {
    co_await Wait(kDelay);
    if (PlayerPrefs::GetInt(Key()) == 0 && msg) msg->SetActive(true);
}

void StartupMsg::DontShowAgain() {
    PlayerPrefs::SetInt(Key(), 1);
    // Written through at once: a choice the player made must survive a crash.
    PlayerPrefs::Save();
    gameObject()->SetActive(false);
}
