#pragma once
// The window's devices: SDL events for the window (close, focus, fullscreen), the keyboard,
// the mouse and game controllers fed to the run's InputSystem, and the pointer for the UI.
// Keys of the front end itself (not in the binding table): F11 or Alt+Enter toggles
// fullscreen, F1 captures or frees the pointer for mouse look, F2 the flying camera in
// the match scene. The pause button (Escape) frees a captured pointer.
// While the pointer is captured, mouse motion and buttons are look and fire; while it is
// free they go to the UI's event system as pointers -1 (left), -2 (right), -3 (middle).
// Touch fingers are UI pointers of their own (ids from 1), captured or not, so on-screen
// controls take several fingers at once; SDL's mouse events made from touches are off.
// While a UI input field has the focus, SDL text input is on and typing goes to the field
// (text, Backspace, Enter submits, Escape ends the edit); key presses then reach no game
// control, while key releases still do, so that a key held before the focus lets go.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

class Window;
class RenderSystem;
class FlyCamera;
class InputSystem;
class InputField;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

class DesktopInput {
  public:
    DesktopInput(Runtime& rt, Window& window, RenderSystem& render);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Reads the pending events; false once the window was closed.
    bool Poll();
    // Adds a gamecontrollerdb.txt's mappings (bad lines logged and skipped). Pads already
    // open keep theirs; pads plugged in later, and those SDL reports at start, use them.
    void AddControllerMappings(const std::string& path);
    // Engages or releases the flying camera (match scene only).
    void ToggleFlyCamera();
    bool flying() const;
    // Captures the pointer (relative mouse mode) for mouse look, or frees it.
    void SetPointerCaptured(bool captured);
    bool pointerCaptured() const { return captured_; }

    // The key table of the front end's own keys, as Markdown rows for the README.
    static const char* DescribeFrontEndKeys();

  private:
    void Handle(const SDL_Event& e, bool& open);
    // A key event while a field has the focus.
    void HandleTyping(InputField& field, const SDL_Event& e);
    // Turns SDL text input on while a field has the focus, off when it leaves.
    void SyncTextInput();
    void SetPaused(bool paused);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    // Pointer position in UI pixels (the window's drawable pixels).
    Vector2 PointerPosition(int x, int y) const;
    // A finger's position (0..1 over the window) in UI pixels.
    Vector2 FingerPosition(float x, float y) const;
    void HandleFinger(const SDL_Event& e);
    // The UI lets go of every pointer (focus lost) or of the mouse's (pointer captured).
    void CancelPointers(bool fingersToo);

    Runtime& rt_;
    Window& window_;
    RenderSystem& render_;
    InputSystem* input_ = nullptr;
    Ref<FlyCamera> flyCamera_;
    std::unordered_map<int, SDL_GameController*> controllers_;
    // SDL's (touch device, finger) to the UI pointer id of the finger while it is down.
    std::map<std::pair<int64_t, int64_t>, int> fingers_;
    int nextFingerPointer_ = 1;
    bool paused_ = false;
    bool captured_ = false;
    bool textInput_ = false;
};
