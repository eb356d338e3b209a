#pragma once
// The window's devices: SDL events for the window (close, focus, fullscreen), the keyboard
// and mouse (the platform input, and mouse look with the pointer captured), game
// controllers, and mouse/touch pointers for the on-screen controls.
// Keys of the front end itself: F11 or Alt+Enter toggles fullscreen, F2 the spectator camera
// in the match scene.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

class Window;
class RenderSystem;
class SpectatorCamera;

class DesktopInput : public EngineSystem {
  public:
    DesktopInput(Runtime& rt, Window& window, RenderSystem& render);
    ~DesktopInput() override;

    // Reads the pending events; false once the window was closed.
    bool Poll();
    // Engages or releases the spectator camera (match scene only).
    void ToggleSpectator();
    bool spectating() const;

  private:
    void SetPaused(bool paused);

    Runtime& rt_;
    Window& window_;
    RenderSystem& render_;
    Ref<SpectatorCamera> spectator_;
    bool paused_ = false;
};
