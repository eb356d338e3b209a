#pragma once
// The menu's controls in one look: buttons, choice toggles, sliders with a label and a
// value readout, the name field and modal boxes. Positions and sizes are canvas pixels of
// the 1280x720 reference canvas.
#include <functional>
#include <string>

#include "engine/core/Math.h"

class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class Transform;

namespace MenuStyle {
inline const Color kAccent{0.97f, 0.72f, 0.12f, 1};     // the main call to action
inline const Color kButton{0.16f, 0.2f, 0.26f, 0.92f};  // every other button
inline const Color kPanel{0.05f, 0.07f, 0.1f, 0.82f};
inline const Color kDim{0, 0, 0, 0.6f};  // behind a modal box
inline const Color kText{0.95f, 0.95f, 0.95f, 1};
inline const Color kMuted{0.7f, 0.74f, 0.8f, 1};
inline const Color kDark{0.08f, 0.08f, 0.08f, 1};
inline const Color kAd{0.85f, 0.2f, 0.15f, 1};
// The band along the bottom of the canvas kept free for the ad banner.
inline constexpr float kBannerBand = 50;
}  // namespace MenuStyle

namespace MenuWidgets {
// A button with a centred caption; onClick runs `action`.
Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& caption, std::function<void()> action,
                   Color fill = MenuStyle::kButton, Color ink = MenuStyle::kText,
                   int fontSize = 22);
// A captioned choice in `group` whose accent bar shows while it is on; onValueChanged runs
// onChange with the new state.
Toggle* MakeChoice(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& caption, ToggleGroup* group,
                   std::function<void(bool)> onChange);
// A horizontal slider over [minValue, maxValue] with a caption at its left and the value at
// its right (shown with `decimals` digits); onValueChanged runs onChange.
Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   float width, const std::string& caption, float minValue, float maxValue,
                   int decimals, std::function<void()> onChange);
// A one-line text field with a placeholder; onEndEdit runs onEndEdit.
InputField* MakeTextField(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                          Vector2 size, const std::string& placeholder, int characterLimit,
                          std::function<void()> onEndEdit);
// A full-canvas dimmer holding a centred box with a title; returns the dimmer (the modal's
// root, inactive) and the box through `box`.
GameObject* MakeModal(const std::string& name, Transform* parent, Vector2 size,
                      const std::string& title, Image*& box);
// A wrapped paragraph.
Text* MakeParagraph(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, const std::string& text, int fontSize = 20);
}  // namespace MenuWidgets
