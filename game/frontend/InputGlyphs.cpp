/*
 * Builds a line of button hints from the current bindings for the device used last. Update
 * rebuilds it each time, so a rebinding or a change of device shows at once, but writes the text
 * just when it differs.
 */
#include "game/frontend/InputGlyphs.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace {
struct Shown {
    const char* button;
    const char* caption;
};
// The order here is the order on screen, and each first name must equal the button name in the
// bindings.
constexpr Shown kShown[] = {
    {"Pickup", "PICK UP"}, {"Reload", "RELOAD"}, {"Aidkit", "AID KIT"}, {"Change", "SWAP"}};

// "Pad Y" is "Y" beside the other pad glyphs.
std::string WithoutPad(std::string_view name) {
    return std::string(name.rfind("Pad ", 0) == 0 ? name.substr(4) : name);
}

// The first key of the right device wins; analog sources are tried after that, for a pad alone.
// Empty means unbound.
std::string GlyphOf(const KeyBindings& b, const std::string& button, bool pad) {
    for (const ButtonBinding& x : b.buttons)
        if (x.button == button && IsGamepadKey(x.key) == pad) return WithoutPad(KeyCodeName(x.key));
    if (pad)
        for (const SourceButtonBinding& x : b.sourceButtons)
            if (x.button == button) return WithoutPad(AxisSourceName(x.source));
    return "";
}
}  // namespace

std::string InputGlyphs::Describe(const KeyBindings& bindings, InputDevice device) {
    const bool pad = device == InputDevice::Controller;
    std::string line;
    for (const Shown& s : kShown) {
        const std::string glyph = GlyphOf(bindings, s.button, pad);
        // An unbound button is left out with its caption, so no gap remains. With R on Reload and
        // H on Aidkit alone, the line is "R RELOAD    H AID KIT".
        if (glyph.empty()) continue;
        if (!line.empty()) line += "    ";
        line += glyph + " " + s.caption;
    }
    return line;
}

void InputGlyphs::Update() {
    InputSystem* input = Runtime::current().GetSystem<InputSystem>();
    Text* t = text.get();
    if (!t) return;
    // Without an input system the line is empty, which clears old hints.
    const std::string line = input ? Describe(input->bindings(), input->lastDevice()) : "";
    if (line != t->text) t->text = line;
}
