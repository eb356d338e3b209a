#pragma once
// StartupGame: runs the startup scene. It shows the splash object on the next frame and
// loads the main menu one second later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StartupGame : public Behaviour {
    ZF_COMPONENT(StartupGame)
  public:
    StartupGame() = default;
    // Shown while the menu loads.
    Ref<GameObject> gm;

    void Start() override;

  private:
    Sequence loadStart();
};
