#pragma once
// Physical keys, mouse buttons and game-controller buttons, one code space so that the
// binding table and the platform input treat them alike. Values follow the common
// desktop numbering (ASCII for printable keys).
#include <cstdint>
#include <string_view>

enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Mouse0 = 323,  // left
    Mouse1,        // right
    Mouse2,        // middle
    Mouse3,
    Mouse4,
    // Game controller buttons (positions of a standard pad).
    GamepadA = 330,
    GamepadB,
    GamepadX,
    GamepadY,
    GamepadLeftShoulder,
    GamepadRightShoulder,
    GamepadBack,
    GamepadStart,
    GamepadLeftStick,
    GamepadRightStick,
    GamepadDPadUp,
    GamepadDPadDown,
    GamepadDPadLeft,
    GamepadDPadRight,
};

// One past the largest code: the size of per-key tables.
inline constexpr int kKeyCodeCount = 350;

// Continuous sources: mouse movement and wheel (pixels / notches per frame) and the
// controller's sticks and triggers (-1..1, triggers 0..1; stick Y is positive upwards).
enum class AxisSource : uint8_t {
    None,
    MouseX,
    MouseY,
    ScrollWheel,
    GamepadLeftX,
    GamepadLeftY,
    GamepadRightX,
    GamepadRightY,
    GamepadLeftTrigger,
    GamepadRightTrigger,
};
inline constexpr int kAxisSourceCount = 10;

// Display name of a key ("W", "Left Shift", "Mouse Left", "Pad A"); "" for unknown codes.
std::string_view KeyCodeName(KeyCode k);
// Display name of a continuous source ("Mouse X", "Left Stick Y").
std::string_view AxisSourceName(AxisSource s);
