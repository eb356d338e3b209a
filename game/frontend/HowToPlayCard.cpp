#include "game/frontend/HowToPlayCard.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

const char* const HowToPlayCard::kKeyboardText =
    "Move with W A S D, look with the mouse (F1 captures it).\n"
    "Left button fires, right button aims; Space jumps, Shift sprints, R reloads,\n"
    "F picks up, H heals. Stay inside the zone; be the last one standing.";
const char* const HowToPlayCard::kControllerText =
    "Move with the left stick, look with the right stick.\n"
    "Right trigger fires, left trigger aims; A jumps, X reloads, Y picks up,\n"
    "D-pad down heals. Stay inside the zone; be the last one standing.";

void HowToPlayCard::Start() {
    if (PlayerPrefs::GetInt(kSeenKey) == 1) {
        gameObject()->SetActive(false);
        return;
    }
    // Over every other panel and prompt of the menu.
    transform()->SetAsLastSibling();
    InputSystem* input = Runtime::current().GetSystem<InputSystem>();
    Show(input && input->lastDevice() == InputDevice::Controller);
    if (EventSystem* es = EventSystem::current()) pointerPresses_ = es->pointerPressCount();
}

void HowToPlayCard::Show(bool controller) {
    controller_ = controller;
    if (Text* t = body.get()) t->text = controller ? kControllerText : kKeyboardText;
    if (Text* t = title.get())
        t->text = controller ? "HOW TO PLAY: CONTROLLER" : "HOW TO PLAY: KEYBOARD AND MOUSE";
}

bool HowToPlayCard::AnyPress() const {
    // A click with the free mouse (or a touch) goes to the menu's UI, not to the controls.
    if (EventSystem* es = EventSystem::current(); es && es->pointerPressCount() != pointerPresses_)
        return true;
    for (int code = 1; code < kKeyCodeCount; ++code) {
        const KeyCode k = (KeyCode)code;
        if (KeyCodeName(k).empty()) continue;
        const bool mouse = code >= (int)KeyCode::Mouse0 && code <= (int)KeyCode::Mouse4;
        // A free pointer's press goes to the menu; its release reaches the controls.
        if (mouse ? PlatformInput::GetKeyUp(k) : PlatformInput::GetKeyDown(k)) return true;
    }
    return false;
}

void HowToPlayCard::Update() {
    // A run with no devices and no scripted input has nothing to press.
    InputSystem* input = Runtime::current().GetSystem<InputSystem>();
    if (!input) return;
    const bool controller = input->lastDevice() == InputDevice::Controller;
    if (controller != controller_) Show(controller);
    if (AnyPress()) Dismiss();
}

void HowToPlayCard::Dismiss() {
    PlayerPrefs::SetInt(kSeenKey, 1);
    PlayerPrefs::Save();
    gameObject()->SetActive(false);
    Debug::Log("How-to-play card put away");
}
