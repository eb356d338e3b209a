/*
 * Each enable starts a new delayed load; the loader's object is switched on just for LoadUser, as
 * its own start-up leaves it switched off.
 */
#include "game/controls/OnLoadMyControls.h"

#include "engine/core/GameObject.h"
#include "game/controls/MyControlLayout.h"

namespace {
constexpr float kLoadDelaySeconds = 0.5f;
}

void OnLoadMyControls::OnEnable() {
    StartSequence(LoadAfterDelay());
}

Sequence OnLoadMyControls::LoadAfterDelay() {
    co_await Wait(kLoadDelaySeconds);
    LoadLoation();
}

void OnLoadMyControls::LoadLoation() {
    if (!controlLoader) return;
    GameObject* loader = controlLoader->gameObject();
    loader->SetActive(true);
    controlLoader->LoadUser();
    loader->SetActive(false);
}
