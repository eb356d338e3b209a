#pragma once
// OnLoadMyControls: in the match, applies the saved control layout through its loader
// 0.5 s of game time after it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class MyControlLayout;

class OnLoadMyControls : public Behaviour {
    ZF_COMPONENT(OnLoadMyControls)
  public:
    OnLoadMyControls() = default;
    Ref<MyControlLayout> controlLoader;  // the match's loader (inMenu false)

    void OnEnable() override;
    // Shows the loader's object, loads "User" on it and hides it again.
    void LoadLoation();

  protected:
    OnLoadMyControls(const OnLoadMyControls&) = default;

  private:
    Sequence LoadAfterDelay();
};
