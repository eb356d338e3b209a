/*
 * Routes text changes through Set, which cleans and cuts the text, stores it, refreshes the label
 * and placeholder, and only then notifies. Focus is held in two places, focused_ and the
 * UISystem's focused field, and both are cleared before onEndEdit runs. Activating one field first
 * ends the edit in the field that had focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace {
// Printable code points of s, at most limit of them (0: all).
std::string Clean(std::string_view s, int limit) {
    std::string out;
    int n = 0;
    for (size_t pos = 0; pos < s.size();) {
        uint32_t cp = Utf8::Next(s, pos);
        // Skipped characters do not count towards the limit: "a", tab, "b" with limit 2 gives
        // "ab".
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        if (limit > 0 && n >= limit) break;
        Utf8::Append(out, cp);
        ++n;
    }
    return out;
}
}  // namespace

void InputField::Set(std::string_view text, bool notify) {
    std::string clean = Clean(text, characterLimit);
    // Compared after cleaning, so typing past the limit changes nothing and raises no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view text) {
    Set(text, true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!CanEdit()) return;
    if (UISystem* ui = UISystem::Get()) {
        InputField* other = ui->focusedInputField();
        if (other && other != this) other->DeactivateInputField();
        ui->SetFocusedInputField(this);
    }
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a handler that deactivates the field again returns at the
    // check above and onEndEdit runs once.
    focused_ = false;
    if (UISystem* ui = UISystem::Get(); ui && ui->focusedInputField() == this)
        ui->SetFocusedInputField(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (!CanEdit()) return;
    // Text after the first line break is dropped: "ab", newline, "cd" appends "ab" and submits.
    // Without a break, npos makes substr take everything.
    size_t newline = typed.find_first_of("\r\n");
    std::string next = text_;
    next.append(typed.substr(0, newline));
    Set(next, true);
    if (newline != std::string_view::npos) Submit();
}

void InputField::Backspace() {
    if (!CanEdit() || text_.empty()) return;
    // Steps back over UTF-8 continuation bytes to the lead byte, so a whole code point goes: in
    // the bytes 61 C3 A9, end moves from 2 to 1 and 61 remains.
    size_t end = text_.size() - 1;
    while (end > 0 && ((uint8_t)text_[end] & 0xC0) == 0x80) --end;
    Set(std::string_view(text_).substr(0, end), true);
}

void InputField::Submit() {
    if (focused_) {
        DeactivateInputField();
        return;
    }
    // A field without focus still reports the end of an edit, even a read-only one.
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    focused_ = false;  // a copy of a focused field starts unfocused
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}
