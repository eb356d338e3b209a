#pragma once
// Selectable: the base of controls. A control reacts only while interactable, enabled,
// on an active object and under no CanvasGroup with interactable off. Its target
// graphic is tinted by state (normal, highlighted, pressed, selected, disabled) through
// CrossFadeColor, in real time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    Selectable() = default;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by state; defaults to the Graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    RectTransform* rectTransform() const;
    // Makes this the event system's selected control.
    void Select();
    bool isPressed() const { return pressed_; }
    State currentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of interactable and of the canvas groups.
    void Update() override;

  protected:
    Selectable(const Selectable& o)
        : Behaviour(o),
          interactable(o.interactable),
          transition(o.transition),
          colors(o.colors),
          targetGraphic(o.targetGraphic) {}
    // Applies the tint of the current state (instant skips the fade).
    void UpdateTransition(bool instant);

  private:
    bool pressed_ = false, hovered_ = false, selected_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};
