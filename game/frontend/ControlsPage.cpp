/*
 * The page edits working copies of the control scheme and display options. Open fills them from
 * the store and puts them on the widgets; ReadLook and ReadDisplay bring widget changes back and
 * apply them, and Save stores both. Rebinding runs over several frames: Listen picks the slot,
 * Update waits, and ListenForInput hands the input to the scheme. Refresh then redraws the
 * captions and the status text from the scheme.
 */
#include "game/frontend/ControlsPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/StoredControls.h"

namespace {
const Color kSlotInk{0.95f, 0.95f, 0.95f, 1};
const Color kConflictInk{1.f, 0.35f, 0.3f, 1};
const Color kListeningInk{0.97f, 0.72f, 0.12f, 1};

// An index that matches no toggle switches them all off. No notification is sent, so this cannot
// start a read back.
void ShowOnly(const std::vector<Ref<Toggle>>& toggles, int index) {
    for (size_t i = 0; i < toggles.size(); ++i)
        if (Toggle* t = toggles[i].get()) t->SetIsOnWithoutNotify((int)i == index);
}

// The first toggle that is on wins; the fallback answers when none is.
int OnIndex(const std::vector<Ref<Toggle>>& toggles, int fallback) {
    for (size_t i = 0; i < toggles.size(); ++i)
        if (Toggle* t = toggles[i].get(); t && t->isOn()) return (int)i;
    return fallback;
}

// Refresh compares these names with the inputs named in conflicts, so a changed wording here would
// stop the red marking from matching.
std::string SlotName(const ActionBinding& a, int slot) {
    if (slot == 0) return a.key == KeyCode::None ? "-" : std::string(KeyCodeName(a.key));
    if (slot == 1) return a.altKey == KeyCode::None ? "-" : std::string(KeyCodeName(a.altKey));
    // Moving on a controller is always the left stick.
    if (a.action == "Forward" || a.action == "Back" || a.action == "Left" || a.action == "Right")
        return "Left Stick";
    return PadInputName(a.pad);
}
}  // namespace

void ControlsPage::Open() {
    scheme_ = StoredControls::Load();
    display_ = StoredDisplay::Load();
    listening_ = false;
    message_.clear();
    gameObject()->SetActive(true);
    // The sliders below are set with notification. Without this flag a ReadLook in between would
    // copy widgets not yet set over the freshly loaded values.
    showing_ = true;
    ShowLook();
    if (Slider* s = renderScale.get()) s->SetValue((float)display_.renderScalePercent);
    ShowOnly(displayMode, display_.borderless ? 1 : 0);
    const auto* caps = StoredDisplay::kFrameRateCaps;
    const auto* capEnd = std::end(StoredDisplay::kFrameRateCaps);
    // A cap that is not in the table gives the table's size as index, so no toggle standing for a
    // table entry is on.
    ShowOnly(frameRateCap, (int)(std::find(caps, capEnd, display_.frameRateCap) - caps));
    showing_ = false;
    Refresh();
}

// Callers set showing_ around this, for the same reason as in Open.
void ControlsPage::ShowLook() {
    if (Slider* s = deadZone.get()) s->SetValue(scheme_.stickDeadZone);
    if (Slider* s = mouseLook.get()) s->SetValue(scheme_.mouseLook);
    if (Slider* s = stickLook.get()) s->SetValue(scheme_.stickLook);
    ShowOnly(invertY, scheme_.invertY ? 1 : 0);
}

// Nothing is stored or undone here; the next Open replaces both working copies with the stored
// ones.
void ControlsPage::Back() {
    listening_ = false;
    gameObject()->SetActive(false);
    if (GameObject* g = returnTo.get()) g->SetActive(true);
}

void ControlsPage::Save() {
    listening_ = false;
    StoredControls::Save(scheme_);
    StoredDisplay::Save(display_);
    message_ = "Saved";
    Debug::Log("Controls saved");
    Refresh();
}

// Resets the bindings and look settings and applies them; the display options stay as they are.
void ControlsPage::ResetToDefaults() {
    listening_ = false;
    scheme_ = ControlScheme::Default();
    StoredControls::Apply(scheme_);
    showing_ = true;
    ShowLook();
    showing_ = false;
    message_ = "Default controls back; SAVE keeps them";
    Refresh();
}

// A slot chosen in frame 100 is first read in frame 102, after the click's release in frame 101.
// Calling this again while listening moves the listening to the new slot.
void ControlsPage::Listen(const std::string& action, BindSlot slot) {
    listening_ = true;
    listenAction_ = action;
    listenSlot_ = slot;
    // The click that chose the slot lets go of the mouse button in the next frame; that
    // release is not the new input.
    listenFrom_ = Time::frameCount() + 2;
    message_ = slot == BindSlot::Pad ? "Press a controller button or trigger (Escape: stop)"
                                     : "Press a key or mouse button (Delete: none, Escape: stop)";
    Refresh();
}

// A slider that is not set leaves its value in the scheme unchanged.
void ControlsPage::ReadLook() {
    if (showing_) return;
    if (Slider* s = deadZone.get()) scheme_.stickDeadZone = s->value();
    if (Slider* s = mouseLook.get()) scheme_.mouseLook = s->value();
    if (Slider* s = stickLook.get()) scheme_.stickLook = s->value();
    scheme_.invertY = OnIndex(invertY, 0) == 1;
    StoredControls::Apply(scheme_);
}

void ControlsPage::ReadDisplay() {
    if (showing_) return;
    display_.borderless = OnIndex(displayMode, 0) == 1;
    // With no cap toggle on, the last table entry is taken. The clamp below keeps the index in the
    // table when the scene has more toggles than caps.
    const int cap = OnIndex(frameRateCap, (int)std::size(StoredDisplay::kFrameRateCaps) - 1);
    display_.frameRateCap = StoredDisplay::kFrameRateCaps[std::clamp(
        cap, 0, (int)std::size(StoredDisplay::kFrameRateCaps) - 1)];
    if (Slider* s = renderScale.get()) display_.renderScalePercent = (int)std::lround(s->value());
    StoredDisplay::Apply(display_);
}

// A refused assignment still shows its message, but the scheme is applied just when it was done.
void ControlsPage::Assigned(const AssignResult& r) {
    message_ = r.message;
    if (r.done) StoredControls::Apply(scheme_);
    Refresh();
}

// Returns true when listening should end, which includes Escape and a refused assignment. Escape
// is tested first and so cannot be bound.
bool ControlsPage::ListenForInput() {
    if (PlatformInput::GetKeyDown(KeyCode::Escape)) {
        message_ = "";
        return true;
    }
    const bool pad = listenSlot_ == BindSlot::Pad;
    // These two empty a key slot and so cannot be bound to one. For a pad slot they are ignored.
    if (!pad && (PlatformInput::GetKeyDown(KeyCode::Delete) ||
                 PlatformInput::GetKeyDown(KeyCode::Backspace))) {
        Assigned(scheme_.AssignKey(listenAction_, listenSlot_, KeyCode::None));
        return true;
    }
    // If several inputs arrive in one frame, the lowest code wins.
    for (int code = 1; code < kKeyCodeCount; ++code) {
        const KeyCode k = (KeyCode)code;
        // Skips codes without a name, and inputs of the other kind: a pad slot takes no keys, a
        // key slot no pad buttons.
        if (KeyCodeName(k).empty() || IsGamepadKey(k) != pad) continue;
        const bool mouse = code >= (int)KeyCode::Mouse0 && code <= (int)KeyCode::Mouse4;
        // A free pointer's press goes to the menu; its release reaches the controls.
        if (mouse ? !PlatformInput::GetKeyUp(k) : !PlatformInput::GetKeyDown(k)) continue;
        Assigned(pad ? scheme_.AssignPad(listenAction_, {k, AxisSource::None})
                     : scheme_.AssignKey(listenAction_, listenSlot_, k));
        return true;
    }
    if (!pad) return false;
    InputSystem* input = InputSystem::Get();
    // The analog triggers are read by how far they are pulled: 0.5 counts as a press, 0.4 does
    // not. The left one is tried first.
    for (AxisSource t : {AxisSource::GamepadLeftTrigger, AxisSource::GamepadRightTrigger}) {
        if (!input || input->devices().SourceValue(t) < 0.5f) continue;
        Assigned(scheme_.AssignPad(listenAction_, {KeyCode::None, t}));
        return true;
    }
    return false;
}

void ControlsPage::Update() {
    if (!listening_ || Time::frameCount() < listenFrom_) return;
    if (ListenForInput()) {
        // Assigned has already refreshed, but with listening_ still true, so the slot showed
        // "..."; the second Refresh brings up its new name.
        listening_ = false;
        Refresh();
    }
}

void ControlsPage::Refresh() {
    const std::vector<ControlConflict> conflicts = scheme_.Conflicts();
    for (const Row& row : rows) {
        const ActionBinding* a = scheme_.Find(row.action);
        // A row whose action the scheme does not know keeps its captions.
        if (!a) continue;
        for (int slot = 0; slot < 3; ++slot) {
            Text* t = row.slot[slot].get();
            if (!t) continue;
            const std::string name = SlotName(*a, slot);
            const bool here = listening_ && listenAction_ == row.action && (int)listenSlot_ == slot;
            // The full name is compared here, before "Pad " is cut off for display, and both
            // actions of a conflict are marked. Listening takes priority over the conflict colour.
            bool doubled = false;
            for (const ControlConflict& c : conflicts)
                doubled |= c.input == name &&
                           (c.firstAction == row.action || c.secondAction == row.action);
            // The column says it is the controller's: "Pad X" shows as "X".
            const bool padPrefix = slot == 2 && name.rfind("Pad ", 0) == 0;
            t->text = here ? "..." : padPrefix ? name.substr(4) : name;
            t->color = here ? kListeningInk : doubled ? kConflictInk : kSlotInk;
        }
    }
    // The message comes first, then one line per conflict. An action the scheme cannot find is
    // named by its raw action name.
    std::string line = message_;
    for (const ControlConflict& c : conflicts) {
        const ActionBinding* a = scheme_.Find(c.firstAction);
        const ActionBinding* b = scheme_.Find(c.secondAction);
        if (!line.empty()) line += "\n";
        line += c.input + " is on both " + (a ? a->label : c.firstAction) + " and " +
                (b ? b->label : c.secondAction);
    }
    if (Text* s = status.get()) s->text = line;
}
