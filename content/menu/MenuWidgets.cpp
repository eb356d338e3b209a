/*
 * Builds ready-wired controls out of UiBuild's panels and labels. For a control, a background
 * image is made first, the component goes on that same object, and captions, bars and handles
 * become children that are assigned to the component's fields where it needs them. Accent bars,
 * slider fill and handle give up raycasts, so presses land on the background. Callbacks are
 * optional: an empty function adds no listener.
 */
#include "content/menu/MenuWidgets.h"

#include "content/match/UiBuild.h"
#include "content/menu/SliderReadout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace UiBuild;

namespace MenuWidgets {
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& caption, std::function<void()> action,
                   Color fill, Color ink, int fontSize) {
    Image* bg = Panel(name, parent, anchor, pos, size, fill);
    Button* b = bg->gameObject()->AddComponent<Button>();
    Text* t = Label("Text", bg->transform(), {0.5f, 0.5f}, {0, 0}, size, caption, fontSize, ink);
    t->fontStyle = FontStyle::Bold;
    // An empty std::function would throw when a click called it, so it is not added.
    if (action) b->onClick.AddListener(std::move(action));
    return b;
}

Toggle* MakeChoice(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& caption, ToggleGroup* group,
                   std::function<void(bool)> onChange) {
    Image* bg = Panel(name, parent, anchor, pos, size, MenuStyle::kButton);
    Toggle* t = bg->gameObject()->AddComponent<Toggle>();
    Image* bar =
        Panel("Checkmark", bg->transform(), {0.5f, 0}, {0, 3}, {size.x, 6}, MenuStyle::kAccent);
    bar->raycastTarget = false;
    t->graphic = bar;
    Text* label =
        Label("Label", bg->transform(), {0.5f, 0.5f}, {0, 2}, size, caption, 18, MenuStyle::kText);
    label->fontStyle = FontStyle::Bold;
    t->SetGroup(group);
    // Added after SetGroup, so a state change made while joining the group would not reach
    // onChange.
    if (onChange) t->onValueChanged.AddListener(std::move(onChange));
    return t;
}

// The row has fixed ends: 180 px of caption at the left, 80 px of readout at the right, and the
// track between them with 10 px gaps. Width 520 leaves a track of 240, from 190 to 430, and the
// readout from 440 to 520. Width must exceed 280, or no track is left.
Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   float width, const std::string& caption, float minValue, float maxValue,
                   int decimals, std::function<void()> onChange) {
    RectTransform* row = Node(name + "Row", parent, anchor, pos, {width, 44});
    Label("Caption", row, {0, 0.5f}, {90, 0}, {180, 40}, caption, 19, MenuStyle::kMuted)
        ->alignment = TextAnchor::MiddleLeft;
    const float track = width - 280;
    Image* bg = Panel(name, row, {0, 0.5f}, {190 + track / 2, 0}, {track, 12},
                      Color(0.25f, 0.28f, 0.33f, 1));
    Slider* s = bg->gameObject()->AddComponent<Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    RectTransform* fillArea = Fill("Fill Area", bg->transform());
    Image* fill = Panel("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, MenuStyle::kAccent);
    fill->raycastTarget = false;
    // Held at its left end, the fill extends to the right as its width changes.
    fill->rectTransform()->pivot = {0, 0.5f};
    s->fillRect = fill->rectTransform();
    RectTransform* handleArea = Fill("Handle Slide Area", bg->transform());
    Image* handle = Panel("Handle", handleArea, {0, 0}, {0, 0}, {22, 30}, MenuStyle::kText);
    handle->raycastTarget = false;
    s->handleRect = handle->rectTransform();
    s->targetGraphic = handle;
    Text* readout = Label("Value", row, {1, 0.5f}, {-40, 0}, {80, 40}, "", 19, MenuStyle::kText);
    readout->alignment = TextAnchor::MiddleRight;
    // The readout text stays empty until this component's first LateUpdate writes the value.
    SliderReadout* shown = row->gameObject()->AddComponent<SliderReadout>();
    shown->slider = s;
    shown->text = readout;
    shown->decimals = decimals;
    // The new value is dropped here, so onChange has to read it from the slider.
    if (onChange) s->onValueChanged.AddListener([onChange](float) { onChange(); });
    // Set without notifying: building a slider must not run onChange and pass the minimum on as a
    // setting.
    s->SetValueWithoutNotify(minValue);
    return s;
}

InputField* MakeTextField(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                          Vector2 size, const std::string& placeholder, int characterLimit,
                          std::function<void()> onEndEdit) {
    Image* bg = Panel(name, parent, anchor, pos, size, Color(0.1f, 0.12f, 0.16f, 0.95f));
    InputField* f = bg->gameObject()->AddComponent<InputField>();
    f->characterLimit = characterLimit;
    // Hint and typed text share one rectangle, 12 px in from either side, so typing starts where
    // the hint stood.
    Text* hint = Label("Placeholder", bg->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 24, size.y},
                       placeholder, 20, Color(0.6f, 0.62f, 0.66f, 1));
    hint->alignment = TextAnchor::MiddleLeft;
    hint->fontStyle = FontStyle::Italic;
    Text* text = Label("Text", bg->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 24, size.y}, "", 22,
                       MenuStyle::kText);
    text->alignment = TextAnchor::MiddleLeft;
    f->placeholder = hint;
    f->textComponent = text;
    if (onEndEdit) f->onEndEdit.AddListener([onEndEdit](std::string) { onEndEdit(); });
    return f;
}

// The caller fills the box while the root is still hidden, then shows or hides the whole modal by
// activating the returned root, not the box.
GameObject* MakeModal(const std::string& name, Transform* parent, Vector2 size,
                      const std::string& title, Image*& box) {
    RectTransform* root = Fill(name, parent);
    root->gameObject()->AddComponent<Image>()->color = MenuStyle::kDim;  // takes the clicks
    box = Panel("Box", root, {0.5f, 0.5f}, {0, 20}, size, Color(0.09f, 0.11f, 0.15f, 0.98f));
    Panel("Stripe", box->transform(), {0.5f, 1}, {0, -3}, {size.x, 6}, MenuStyle::kAccent)
        ->raycastTarget = false;
    Text* t = Label("Title", box->transform(), {0.5f, 1}, {0, -40}, {size.x - 40, 44}, title, 30,
                    MenuStyle::kAccent);
    t->fontStyle = FontStyle::Bold;
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

Text* MakeParagraph(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, const std::string& text, int fontSize) {
    Text* t = Label(name, parent, anchor, pos, size, text, fontSize, MenuStyle::kText);
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    // Text starts at the top of its rectangle, so longer text grows downwards and the first line
    // keeps its place.
    t->alignment = TextAnchor::UpperCenter;
    return t;
}
}  // namespace MenuWidgets
