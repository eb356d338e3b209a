// The HUD's button glyphs follow the device last used and the player's bindings.
#include <gtest/gtest.h>

#include "engine/input/ControlScheme.h"
#include "game/frontend/InputGlyphs.h"

TEST(InputGlyphsTest, TheLineNamesTheButtonsOfTheDeviceAndTheBindings) {
    ControlScheme rebound = ControlScheme::Default();
    // One scheme feeds both rebound rows, so each row also shows that a device ignores the other's
    // changes: the pad row keeps Y for PICK UP though its key became E, and the keyboard row keeps
    // R for RELOAD.
    rebound.AssignKey("Pickup", BindSlot::Key, KeyCode::E);
    rebound.AssignPad("Reload", {KeyCode::None, AxisSource::GamepadLeftTrigger});
    // With no key bound, the keyboard row expects the whole SWAP entry gone along with the spacing
    // before it, while the pad row still ends in Left Shoulder SWAP.
    rebound.AssignKey("Change", BindSlot::Key, KeyCode::None);
    struct Case {
        const char* what;
        KeyBindings bindings;
        InputDevice device;
        const char* line;
    };
    const Case cases[] = {
        {"keyboard", KeyBindings::Default(), InputDevice::KeyboardMouse,
         "F PICK UP    R RELOAD    H AID KIT    Tab SWAP"},
        {"controller", KeyBindings::Default(), InputDevice::Controller,
         "Y PICK UP    X RELOAD    D-Pad Down AID KIT    Left Shoulder SWAP"},
        {"rebound keys, one unbound", rebound.ToBindings(), InputDevice::KeyboardMouse,
         "E PICK UP    R RELOAD    H AID KIT"},
        {"rebound to a trigger", rebound.ToBindings(), InputDevice::Controller,
         "Y PICK UP    Left Trigger RELOAD    D-Pad Down AID KIT    Left Shoulder SWAP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputGlyphs::Describe(c.bindings, c.device), c.line) << c.what;
}
