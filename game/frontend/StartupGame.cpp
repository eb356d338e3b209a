/*
 * Start only launches the timed sequence; without `gm` the splash is skipped, but scene 1 still
 * loads.
 */
#include "game/frontend/StartupGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void StartupGame::Start() {
    StartSequence(loadStart());
}

Sequence StartupGame::loadStart() {
    co_await Wait(0.f);
    if (gm) gm->SetActive(true);
    co_await Wait(1.f);
    SceneManager::LoadScene(1);
}
