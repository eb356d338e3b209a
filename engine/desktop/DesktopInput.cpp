#include "engine/desktop/DesktopInput.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/desktop/ControllerMappings.h"
#include "engine/desktop/FlyCamera.h"
#include "engine/desktop/SdlKeyMap.h"
#include "engine/desktop/Window.h"
#include "engine/desktop/detail/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace {
InputField* FocusedField() {
    UISystem* ui = UISystem::Get();
    return ui ? ui->focusedInputField() : nullptr;
}
}  // namespace

DesktopInput::DesktopInput(Runtime& rt, Window& window, RenderSystem& render)
    : rt_(rt), window_(window), render_(render) {
    input_ = InputSystem::Install(rt);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("Game controllers not available: ") + SDL_GetError());
    // Controllers present at start arrive as SDL_CONTROLLERDEVICEADDED events, read at the
    // first Poll, after AddControllerMappings.
    // SDL starts with text input on; it stays off until a field takes the focus.
    SDL_StopTextInput();
    // Fingers are pointers of their own; a mouse copy of them would press a second time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

DesktopInput::~DesktopInput() {
    if (textInput_) SDL_StopTextInput();
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const char* DesktopInput::DescribeFrontEndKeys() {
    return "| Fullscreen on/off | F11, Alt+Enter | |\n"
           "| Capture / free the pointer (mouse look) | F1 | |\n"
           "| Free flying camera (match) | F2, then W/A/S/D, Q/E, Shift, mouse | |\n";
}

void DesktopInput::AddControllerMappings(const std::string& path) {
    ControllerMappings::LoadFile(path);
}

bool DesktopInput::flying() const {
    FlyCamera* s = flyCamera_.get();
    return s && s->isActiveAndEnabled() && render_.viewOverride() != nullptr;
}

void DesktopInput::SetPointerCaptured(bool captured) {
    if (captured == captured_) return;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured) {
        Debug::LogWarning(std::string("Pointer cannot be captured: ") + SDL_GetError());
        return;
    }
    captured_ = captured;
    // A captured mouse's release goes to the game, so a control it holds lets go now.
    if (captured) CancelPointers(false);
}

void DesktopInput::CancelPointers(bool fingersToo) {
    EventSystem* es = EventSystem::current();
    if (fingersToo) {
        if (es)
            for (auto& [finger, id] : fingers_) es->PointerCancel(id);
        fingers_.clear();
    }
    if (es)
        for (int b = 0; b < 3; ++b) es->PointerCancel(-1 - b);
}

void DesktopInput::ToggleFlyCamera() {
    if (flying()) {
        render_.SetViewOverride(nullptr);
        flyCamera_->gameObject()->SetActive(false);
        SetPointerCaptured(false);
        return;
    }
    if (rt_.activeScene().buildIndex() != 2) return;
    if (!flyCamera_) {
        GameObject* g = GameObject::Create("FlyCamera");
        Camera* cam = g->AddComponent<Camera>();
        flyCamera_ = g->AddComponent<FlyCamera>();
        if (Camera* from = render_.ViewCamera()) {
            cam->farClipPlane = from->farClipPlane;
            cam->fieldOfView = from->fieldOfView;
            cam->backgroundColor = from->backgroundColor;
            cam->colorGrading = from->colorGrading;
            flyCamera_->PlaceAt(from->transform()->position(), from->transform()->rotation());
        } else {
            flyCamera_->PlaceAt(Vector3(0, 120, -420), Quat::Euler(14, 0, 0));
        }
    }
    flyCamera_->gameObject()->SetActive(true);
    render_.SetViewOverride(flyCamera_->GetComponent<Camera>());
    SetPointerCaptured(true);
}

void DesktopInput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Keys and fingers let go while the window is away would stay held.
        if (input_) input_->ReleaseAll();
        CancelPointers(true);
        SetPointerCaptured(false);
    }
    rt_.SetPaused(paused);
}

void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debug::LogWarning(std::string("Game controller not opened: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    // SDL has no name for some pads.
    const char* name = SDL_GameControllerName(pad);
    Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void DesktopInput::CloseController(int instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    const char* name = SDL_GameControllerName(it->second);
    Debug::Log(std::string("Game controller disconnected: ") + (name ? name : "unnamed"));
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // Sticks and buttons of the pad that left must not stay pushed.
    if (input_) input_->ReleaseAll();
}

Vector2 DesktopInput::PointerPosition(int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_.sdl(), &ww, &wh);
    window_.DrawableSize(dw, dh);
    // Screen pixels with y up from the bottom left, as the UI reads them.
    return Vector2(x * (float)dw / std::max(ww, 1), dh - y * (float)dh / std::max(wh, 1));
}

Vector2 DesktopInput::FingerPosition(float x, float y) const {
    int dw = 1, dh = 1;
    window_.DrawableSize(dw, dh);
    return Vector2(x * dw, dh - y * dh);
}

void DesktopInput::HandleFinger(const SDL_Event& e) {
    EventSystem* es = EventSystem::current();
    const std::pair<int64_t, int64_t> key{e.tfinger.touchId, e.tfinger.fingerId};
    const Vector2 pos = FingerPosition(e.tfinger.x, e.tfinger.y);
    auto it = fingers_.find(key);
    if (e.type == SDL_FINGERDOWN) {
        // A finger id seen again before its release: the old touch is gone.
        if (it != fingers_.end() && es) es->PointerCancel(it->second);
        int id = nextFingerPointer_;
        // Ids stay positive, apart from the mouse's negative ones.
        nextFingerPointer_ = nextFingerPointer_ == INT32_MAX ? 1 : nextFingerPointer_ + 1;
        fingers_[key] = id;
        if (es) es->PointerDown(id, pos);
        return;
    }
    if (it == fingers_.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        if (es) es->PointerMove(it->second, pos);
        return;
    }
    if (es) es->PointerUp(it->second, pos);
    fingers_.erase(it);
}

void DesktopInput::Handle(const SDL_Event& e, bool& open) {
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                SetPaused(false);
            break;
        case SDL_TEXTINPUT:
            if (InputField* field = FocusedField()) field->AppendText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode sym = e.key.keysym.sym;
            const bool fullscreenKey =
                sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT));
            if (InputField* field = FocusedField(); field && !fullscreenKey) {
                HandleTyping(*field, e);
                break;
            }
            if (e.key.repeat) break;
            if (down && fullscreenKey) {
                window_.SetFullscreen(!window_.fullscreen());
                break;
            }
            if (down && sym == SDLK_F1) {
                SetPointerCaptured(!captured_);
                break;
            }
            if (down && sym == SDLK_F2) {
                ToggleFlyCamera();
                break;
            }
            if (down && sym == SDLK_ESCAPE && !flying()) SetPointerCaptured(false);
            // Game controls go by the key's place, whatever the layout prints on it.
            KeyCode key = SdlKeyMap::FromScancode(e.key.keysym.scancode);
            // The flying camera moves with the keyboard: the player does not move meanwhile.
            if (key != KeyCode::None && input_ && !(down && flying())) input_->KeyEvent(key, down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (flying()) {
                flyCamera_->AddLook((float)e.motion.xrel, (float)e.motion.yrel);
            } else if (captured_ && input_) {
                input_->MouseMotion((float)e.motion.xrel, (float)e.motion.yrel);
            } else if (EventSystem* es = EventSystem::current()) {
                for (int b = 0; b < 3; ++b)
                    if (es->IsPointerDown(-1 - b) || b == 0)
                        es->PointerMove(-1 - b, PointerPosition(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = SdlKeyMap::MouseButtonIndex(e.button.button);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (b >= 0 && input_ && (captured_ || !down)) input_->MouseButton(b, down);
            // A free pointer clicks the UI: pointer -1 left, -2 right, -3 middle.
            EventSystem* es = EventSystem::current();
            if (!captured_ && es && b >= 0 && b <= 2) {
                Vector2 p = PointerPosition(e.button.x, e.button.y);
                if (down)
                    es->PointerDown(-1 - b, p);
                else if (es->IsPointerDown(-1 - b))
                    es->PointerUp(-1 - b, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (input_) {
                float n = (float)e.wheel.y;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) n = -n;
                input_->MouseWheel(n);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            break;
        case SDL_JOYDEVICEADDED:
            // A joystick SDL only knows as a controller by a mapping added after its start
            // arrives as a joystick alone; one already open is not opened twice.
            OpenController(e.jdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = SdlKeyMap::FromControllerButton(e.cbutton.button);
            if (k != KeyCode::None && input_)
                input_->ControllerButton(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            AxisSource s = SdlKeyMap::FromControllerAxis(e.caxis.axis);
            if (s != AxisSource::None && input_)
                input_->ControllerAxis(s, SdlKeyMap::ControllerAxisValue(s, e.caxis.value));
            break;
        }
        default:
            break;
    }
}

void DesktopInput::HandleTyping(InputField& field, const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (e.type == SDL_KEYUP) {
        // A key held before the field took the focus lets go of its control.
        KeyCode key = SdlKeyMap::FromScancode(e.key.keysym.scancode);
        if (!e.key.repeat && key != KeyCode::None && input_) input_->KeyEvent(key, false);
        return;
    }
    if (sym == SDLK_BACKSPACE)
        field.Backspace();
    else if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !e.key.repeat)
        field.Submit();
    else if (sym == SDLK_ESCAPE && !e.key.repeat)
        field.DeactivateInputField();
    // Every other key press is text (SDL_TEXTINPUT) or nothing while typing.
}

void DesktopInput::SyncTextInput() {
    const bool want = FocusedField() != nullptr;
    if (want == textInput_) return;
    textInput_ = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool DesktopInput::Poll() {
    SDL_Event e;
    bool open = true;
    SyncTextInput();
    while (SDL_PollEvent(&e)) {
        Handle(e, open);
        // A click may have focused a field, Enter may have ended the edit.
        SyncTextInput();
    }
    return open;
}
