/*
 * Serves the game's input reads and takes in the device events. Events are passed to DeviceInput
 * with edgeFrame(), the frame after the current one, and end up in the two ControlState members.
 * Reads first call Sync(), directly or through readFrame(), so that scripted cues due in this
 * frame are already applied. The live answer then goes through the tap, if one is set, and the
 * tap's answer is what the caller gets.
 */
#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/core/Debug.h"

InputSystem* InputSystem::Install(Runtime& rt) {
    if (InputSystem* existing = rt.GetSystem<InputSystem>()) return existing;
    return rt.AddSystem(std::make_unique<InputSystem>(rt));
}

InputSystem* InputSystem::Get() {
    if (!Runtime::hasCurrent()) return nullptr;
    Runtime& rt = Runtime::current();
    InputSystem* s = rt.GetSystem<InputSystem>();
    // Remembers the last runtime complained about, per thread, so that a game polling input each
    // frame logs the error once and not on every read.
    static thread_local const Runtime* warnedFor = nullptr;
    if (!s && warnedFor != &rt) {
        warnedFor = &rt;
        Debug::LogError("Input: no InputSystem installed; controls read as released");
    }
    return s;
}

InputSystem::InputSystem(Runtime& rt) : rt_(rt), devices_(controls_, platform_), scripted_(*this) {
    // Registers the default controls at once, so reading one of them before any event gives no
    // unknown-name warning.
    devices_.SetBindings(KeyBindings::Default());
}

void InputSystem::Sync() {
    int64_t frame = rt_.time().frameCount;
    if (frame == syncedFrame_) return;
    // Set before the cues are applied, so a read made from inside ApplyDue() returns at the check
    // above instead of recursing. The initial -1 lets frame 0 through.
    syncedFrame_ = frame;
    scripted_.ApplyDue(frame, rt_.time().unscaledTime);
}

int64_t InputSystem::readFrame() {
    Sync();
    return rt_.time().frameCount;
}

void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) {
    Debug::LogWarning("Input: " + std::string(kind) + " '" + std::string(name) +
                      "' is not set up; it reads as released/0 until something drives it");
}

float InputSystem::Axis(std::string_view name) {
    int64_t f = readFrame();
    if (!controls_.HasAxis(name)) {
        WarnUnknown("axis", name);
        // Registering the name is what limits the warning to the first read.
        controls_.RegisterAxis(name);
    }
    const float v = controls_.Axis(name, f);
    return tap_ ? Tapped("A:", name, v) : v;
}

// Call only with a tap set; tap_ is not checked here. The name handed to the tap is a view of
// tapKey_, which the next tapped read overwrites, so a tap has to copy it to keep it.
float InputSystem::Tapped(std::string_view prefix, std::string_view name, float live) {
    tapKey_.assign(prefix);
    tapKey_.append(name);
    return tap_->Read(tapKey_, live);
}

bool InputSystem::ReadButton(ControlState& c, std::string_view kind, std::string_view name,
                             Reading reading) {
    int64_t f = readFrame();
    if (!c.HasButton(name)) {
        WarnUnknown(kind, name);
        c.RegisterButton(name);
    }
    bool live = false;
    switch (reading) {
        case Reading::Held:
            live = c.Held(name);
            break;
        case Reading::Down:
            live = c.Down(name, f);
            break;
        case Reading::Up:
            live = c.Up(name, f);
            break;
    }
    if (!tap_) return live;
    static constexpr std::string_view kPrefixes[2][3] = {{"B:", "D:", "U:"}, {"PB:", "PD:", "PU:"}};
    // The row is 1 for the platform buttons and the column is the value of Reading, so Up on a
    // platform button takes [1][2], "PU:". The order of the enum and of this table must stay the
    // same. The prefixes keep a button's held, down and up reads apart as three controls.
    return Tapped(kPrefixes[&c == &platform_][(int)reading], name, live ? 1.f : 0.f) != 0.f;
}

bool InputSystem::Button(std::string_view name) {
    return ReadButton(controls_, "button", name, Reading::Held);
}
bool InputSystem::ButtonDown(std::string_view name) {
    return ReadButton(controls_, "button", name, Reading::Down);
}
bool InputSystem::ButtonUp(std::string_view name) {
    return ReadButton(controls_, "button", name, Reading::Up);
}

// Goes straight to the control and is not counted among DeviceInput's holders. If a bound key is
// also pressed, letting go of that key releases the button, even though code pressed it too.
void InputSystem::SetButtonDown(std::string_view name) {
    controls_.Press(name, edgeFrame());
}
// A bound key still down keeps its count in DeviceInput, so after a forced release the button is
// not pressed again from there until its holders have let go.
void InputSystem::SetButtonUp(std::string_view name) {
    controls_.Release(name, edgeFrame());
}
// Holds until something else writes the axis; the next device event that recomputes it replaces
// this value instead of adding to it.
void InputSystem::SetAxis(std::string_view name, float value) {
    controls_.SetAxis(name, value);
}
void InputSystem::SetAxisZero(std::string_view name) {
    controls_.ZeroAxis(name);
}
void InputSystem::AddAxisDelta(std::string_view name, float amount) {
    controls_.AddImpulse(name, amount, edgeFrame());
}

bool InputSystem::PlatformButton(std::string_view name) {
    return ReadButton(platform_, "platform button", name, Reading::Held);
}
bool InputSystem::PlatformButtonDown(std::string_view name) {
    return ReadButton(platform_, "platform button", name, Reading::Down);
}
bool InputSystem::PlatformButtonUp(std::string_view name) {
    return ReadButton(platform_, "platform button", name, Reading::Up);
}

bool InputSystem::TappedKey(std::string_view prefix, KeyCode key, bool live) {
    if (!tap_) return live;
    // Keys are named by number, so code 32 with "KD:" becomes "KD:32". Renumbering KeyCode would
    // change the names a tape refers to.
    return Tapped(prefix, std::to_string((int)key), live ? 1.f : 0.f) != 0.f;
}
bool InputSystem::Key(KeyCode key) {
    // KeyHeld() takes no frame, so the cues must be applied explicitly here; KeyDown() and KeyUp()
    // get that from readFrame().
    Sync();
    return TappedKey("K:", key, devices_.KeyHeld(key));
}
bool InputSystem::KeyDown(KeyCode key) {
    return TappedKey("KD:", key, devices_.KeyDown(key, readFrame()));
}
bool InputSystem::KeyUp(KeyCode key) {
    return TappedKey("KU:", key, devices_.KeyUp(key, readFrame()));
}

void InputSystem::KeyEvent(KeyCode key, bool down) {
    lastDevice_ = IsGamepadKey(key) ? InputDevice::Controller : InputDevice::KeyboardMouse;
    devices_.KeyEvent(key, down, edgeFrame());
}

void InputSystem::MouseMotion(float dx, float dy) {
    lastDevice_ = InputDevice::KeyboardMouse;
    devices_.AxisEvent(AxisSource::MouseX, dx, edgeFrame());
    devices_.AxisEvent(AxisSource::MouseY, dy, edgeFrame());
}

void InputSystem::MouseButton(int button, bool down) {
    if (button < 0 || button > 4) {
        Debug::LogWarning("Input: mouse button " + std::to_string(button) + " ignored");
        return;
    }
    lastDevice_ = InputDevice::KeyboardMouse;
    // Relies on the codes of the five mouse buttons following each other from Mouse0.
    devices_.KeyEvent(KeyCode((int)KeyCode::Mouse0 + button), down, edgeFrame());
}

void InputSystem::MouseWheel(float notches) {
    lastDevice_ = InputDevice::KeyboardMouse;
    devices_.AxisEvent(AxisSource::ScrollWheel, notches, edgeFrame());
}

void InputSystem::ControllerButton(KeyCode button, bool down) {
    if (!IsGamepadKey(button)) {
        Debug::LogWarning("Input: key code " + std::to_string((int)button) +
                          " is not a game controller button, ignored");
        return;
    }
    lastDevice_ = InputDevice::Controller;
    devices_.KeyEvent(button, down, edgeFrame());
}

void InputSystem::ControllerAxis(AxisSource axis, float value) {
    if (IsDeltaSource(axis)) {
        Debug::LogWarning("Input: " + std::string(AxisSourceName(axis)) +
                          " is not a game controller axis, ignored");
        return;
    }
    // A resting stick's drift is no sign of the player picking up the pad.
    if (value > 0.5f || value < -0.5f) lastDevice_ = InputDevice::Controller;
    devices_.AxisEvent(axis, value, edgeFrame());
}

// Touch input leaves lastDevice_ as it was.
void InputSystem::TouchButton(std::string_view button, bool down) {
    devices_.TouchButton(std::string(button), down, edgeFrame());
}

void InputSystem::TouchAxis(std::string_view axis, float value) {
    devices_.TouchAxis(std::string(axis), value);
}

// All three must be cleared together. With the controls alone cleared, the stored keys, sticks and
// touch values would come back at the next RecomputeAxis(), and the old holder counts would block
// new presses.
void InputSystem::ReleaseAll() {
    controls_.ReleaseAll();
    platform_.ReleaseAll();
    devices_.ReleaseAll();
}

void InputSystem::AfterUpdate(float) {
    // Applies the cues of a frame in which nothing read any input. If they were applied already,
    // Sync() returns at once.
    Sync();
}
void InputSystem::EndOfFrame() {
    Sync();
}
void InputSystem::OnSceneUnloading(Scene&) {
    ReleaseAll();
}
