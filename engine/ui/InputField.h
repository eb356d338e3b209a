#pragma once
// InputField: a line of text the player types (a name). The desktop sends typed text to
// the focused field (UISystem::focusedInputField()) through AppendText, Backspace and
// Submit; tests call them directly. A click focuses the field; a press elsewhere or
// Submit ends the edit (onEndEdit). Text is valid UTF-8, without control characters,
// and at most characterLimit code points (0: no limit).
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
    ZF_COMPONENT(InputField)
  public:
    InputField() = default;

    int characterLimit = 0;
    bool readOnly = false;
    // Shows the text; the placeholder shows while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned and cut to the limit); notifies when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    // Focuses the field: typed text goes here.
    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    // Typing: text at the end (a newline submits), the last character removed, Enter.
    void AppendText(std::string_view typed);
    void Backspace();
    void Submit();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    InputField(const InputField&) = default;

  private:
    void Set(std::string_view text, bool notify);
    void UpdateLabel();
    bool CanEdit() const { return IsInteractable() && !readOnly; }

    std::string text_;
    bool focused_ = false;
};
