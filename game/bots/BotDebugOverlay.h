#pragma once
// BotDebugOverlay: a line for developers on the HUD. The "Debug" control (F3) shows or hides
// the state, target and last reasons of the three bots nearest to the player, refreshed
// every tenth frame while shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameController;
class Text;
class Transform;

class BotDebugOverlay : public Behaviour {
    ZF_COMPONENT(BotDebugOverlay)
  public:
    BotDebugOverlay() = default;
    Ref<Text> text;  // hidden until the control is pressed

    static constexpr int kBotsShown = 3;
    static constexpr int kRefreshFrames = 10;

    void Start() override;
    void Update() override;
    // The lines the overlay shows now, nearest bot first.
    std::string Lines() const;

  private:
    Ref<GameController> game_;
    Ref<Transform> player_;
};
