#pragma once
// The how-to-play card of a new profile's first start: a short card over the menu with the
// keyboard-and-mouse controls, or the controller's once the last input came from a pad. The
// first press of anything (a key, a mouse button, a pad button, a click or touch on the
// screen) puts it away for good ("HowToPlaySeen" 1 in the profile); the press still does what it
// does.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;

class HowToPlayCard : public Behaviour {
    ZF_COMPONENT(HowToPlayCard)
  public:
    static constexpr const char* kSeenKey = "HowToPlaySeen";
    static const char* const kKeyboardText;
    static const char* const kControllerText;

    Ref<Text> body;
    Ref<Text> title;

    void Start() override;
    void Update() override;
    // Puts the card away for good.
    void Dismiss();
    bool showingController() const { return controller_; }

  private:
    void Show(bool controller);
    bool AnyPress() const;
    bool controller_ = false;
    uint64_t pointerPresses_ = 0;  // the event system's press count when the card showed
};
