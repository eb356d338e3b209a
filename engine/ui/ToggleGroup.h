#pragma once
// ToggleGroup: at most one of its toggles is on; with allowSwitchOff false, exactly one
// once any has been on (Start turns the first on if none is).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Toggle;

class ToggleGroup : public Behaviour {
    ZF_COMPONENT(ToggleGroup)
  public:
    ToggleGroup() = default;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that are on (at most one, unless states were forced).
    std::vector<Toggle*> ActiveToggles() const;
    // The enabled toggles of the group, in joining order.
    std::vector<Toggle*> toggles() const;
    // Turns every toggle off, even where switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the others off once toggle went on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // One on when switching off is not allowed; never several on.
    void EnsureValidState();

    void Start() override;

  protected:
    // A copy starts with no toggles: the copied toggles join it when enabled.
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), allowSwitchOff(o.allowSwitchOff) {}

  private:
    std::vector<Ref<Toggle>> toggles_;
};
