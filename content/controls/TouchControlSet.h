#pragma once
// The touch controls of the match, in one table: each control's object name (the key its
// saved layout is stored under), what it drives, its look and its default place on the
// 1280 x 720 reference canvas. The match's real controls, the layout editor's copies, the
// match loader's hidden copies and both default groups are all built from it, so their
// names always agree.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Canvas;
class GameObject;
class RectTransform;
class Transform;

struct TouchControlEntry {
    enum class Kind { Stick, Button };
    std::string name;  // object name
    Kind kind = Kind::Button;
    std::string input;  // the virtual button held while pressed (buttons only)
    std::string label;  // the text on the control
    Vector2 anchor;     // where on the canvas it is anchored (0..1)
    Vector2 position;   // default anchored position, canvas pixels
    float size = 80;    // diameter, canvas pixels
    Color colour;
};

namespace TouchControlSet {
// Every control the layout places, in hierarchy order.
const std::vector<TouchControlEntry>& Table();
// The name of the look pad: it covers the screen behind the controls and is not in the
// layout.
inline constexpr const char* kLookPad = "LookPad";

// The look pad under parent: a transparent full-size rectangle adding drag movement to
// "Mouse X" and "Mouse Y".
RectTransform* BuildLookPad(Transform* parent);
// The real controls under parent, in table order, each with an image, an opacity group and
// its touch control.
std::vector<RectTransform*> BuildControls(Transform* parent);
// One draggable copy per control under parent (image, UIMover converting pointer pixels
// with canvas, opacity group), in table order.
std::vector<RectTransform*> BuildCopies(Transform* parent, Canvas* canvas);
// The default group under parent: an inactive object "DefaultControls" with an opacity
// group, holding one object per control at its default place.
GameObject* BuildDefaults(Transform* parent);
}  // namespace TouchControlSet
