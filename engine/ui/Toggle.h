#pragma once
// Toggle: an on/off control; a click flips it. In a ToggleGroup, turning one on turns
// the others off, and the last one on stays on unless the group allows switching off.
// Its graphic (a check mark) is shown while on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ZF_COMPONENT(Toggle)
  public:
    Toggle() = default;

    // Shown while on (alpha 1), hidden while off (alpha 0).
    Ref<Graphic> graphic;
    // Runs with the new state whenever it changes (not for the WithoutNotify setter).
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    // Joins a group (null leaves it); joining turns this off when the group already has
    // one on and does not allow several.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Toggle(const Toggle&) = default;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};
