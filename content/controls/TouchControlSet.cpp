/*
 * Builds UI objects from one constant table: the working controls, draggable copies of them, and
 * bare placeholders. Each of those three builders walks the table in order and lets Place make the
 * rectangle, so names, sizes and positions agree between the sets. The controls and the copies
 * then get a disc, an opacity group and the decoration; the placeholders get the group alone. No
 * builder remembers earlier calls, so a second call under the same parent adds a second set. The
 * vectors returned line up index for index with Table().
 */
#include "content/controls/TouchControlSet.h"

#include <algorithm>

#include "content/match/Icons.h"
#include "content/match/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchLookPad.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/UIMover.h"

using Kind = TouchControlEntry::Kind;

namespace {
// Y grows upward, so a position is an offset right and up from its corner, and controls at the
// right or top edge need negative values. Pause at {310, -50} from the top left sits at (310, 670)
// on the 1280 x 720 canvas.
const Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1};
const Color kDark{0.08f, 0.1f, 0.12f, 0.55f};
const Color kFire{0.75f, 0.15f, 0.12f, 0.7f};
const Color kAid{0.75f, 0.12f, 0.12f, 0.85f};

// The stick on the left; the shooting cluster on the right, above the weapon panel; the
// aid-kit button beside the health bar; pause in the top bar beside the minimap.
const std::vector<TouchControlEntry> kTable = {
    {"Joystick", Kind::Stick, "", "", kBottomLeft, {170, 170}, 220, kDark},
    {"Sprint", Kind::Button, "Sprint", "RUN", kBottomLeft, {170, 340}, 80, kDark},
    {"AidButton", Kind::Button, "Aidkit", "+", kBottomLeft, {340, 110}, 72, kAid},
    {"Fire1", Kind::Button, "Fire1", "FIRE", kBottomRight, {-150, 270}, 140, kFire},
    {"Aim", Kind::Button, "Aim", "AIM", kBottomRight, {-290, 220}, 90, kDark},
    {"Aim Shoulder", Kind::Button, "Aim Shoulder", "SIDE", kBottomRight, {-290, 330}, 70, kDark},
    {"Jump", Kind::Button, "Jump", "JUMP", kBottomRight, {-150, 420}, 90, kDark},
    {"Cover", Kind::Button, "Cover", "COVER", kBottomRight, {-390, 160}, 80, kDark},
    {"R", Kind::Button, "R", "RELOAD", kBottomRight, {-45, 200}, 64, kDark},
    {"Change", Kind::Button, "Change", "SWAP", kBottomRight, {-45, 300}, 64, kDark},
    {"Q", Kind::Button, "Q", "DROP", kBottomRight, {-45, 400}, 64, kDark},
    {"Pause", Kind::Button, "Pause", "II", kTopLeft, {310, -50}, 60, kDark},
};

// The one size serves as width and height, which keeps the circle sprites round.
RectTransform* Place(const TouchControlEntry& entry, Transform* parent) {
    return UiBuild::Node(entry.name, parent, entry.anchor, entry.position,
                         {entry.size, entry.size});
}

// The caption fits the control: short marks large, words by their length.
int CaptionSize(const TouchControlEntry& entry) {
    // At least one letter is assumed, so an empty label does not divide by zero. The height limit
    // is 0.45 of the size and the width limit 1.25 sizes shared among the letters: "+" at 72 gives
    // min(32.4, 90), so 32; "RELOAD" at 64 gives min(28.8, 13.3), so 13; "FIRE" at 140 gives
    // 43.75, cut to 36.
    const float letters = std::max(1.f, (float)entry.label.size());
    return (int)std::clamp(std::min(entry.size * 0.45f, entry.size * 1.25f / letters), 12.f, 36.f);
}

// Leaves raycastTarget at its default; a caller whose disc must not take the pointer turns it off,
// as Decorate does for the knob.
Image* Disc(RectTransform* rt, Color colour) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = Icons::Circle(0.5f);
    image->color = colour;
    return image;
}

// The ring around a control, its caption and a stick's knob; none takes pointer events.
// Returns the knob (null for a button).
RectTransform* Decorate(const TouchControlEntry& entry, RectTransform* rt) {
    RectTransform* ring = UiBuild::Fill("Ring", rt);
    Image* ringImage = ring->gameObject()->AddComponent<Image>();
    ringImage->sprite = Icons::Circle(0.05f);
    ringImage->color = Color(1, 1, 1, 0.75f);
    // The ring fills the whole control, so it has to let the pointer through to the disc beneath.
    ringImage->raycastTarget = false;
    if (!entry.label.empty())
        UiBuild::Label("Caption", rt, {0.5f, 0.5f}, {0, 0}, {entry.size, entry.size * 0.5f},
                       entry.label, CaptionSize(entry));
    if (entry.kind != Kind::Stick) return nullptr;
    const float knobSize = entry.size * 0.42f;
    RectTransform* knob = UiBuild::Node("Knob", rt, {0.5f, 0.5f}, {0, 0}, {knobSize, knobSize});
    Disc(knob, Color(1, 1, 1, 0.6f))->raycastTarget = false;
    return knob;
}
}  // namespace

namespace TouchControlSet {
// The reference stays valid until the program ends, but the table is filled during static
// initialisation, so static initialisers in other source files must not read it.
const std::vector<TouchControlEntry>& Table() {
    return kTable;
}

RectTransform* BuildLookPad(Transform* parent) {
    RectTransform* pad = UiBuild::Fill(kLookPad, parent);
    // The clear image shows nothing, yet gives the pad a graphic for the pointer to hit.
    pad->gameObject()->AddComponent<Image>()->color = Color::clear();
    pad->gameObject()->AddComponent<TouchLookPad>();
    return pad;
}

std::vector<RectTransform*> BuildControls(Transform* parent) {
    std::vector<RectTransform*> out;
    for (const TouchControlEntry& entry : kTable) {
        RectTransform* rt = Place(entry, parent);
        Disc(rt, entry.colour);
        rt->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* knob = Decorate(entry, rt);
        if (entry.kind == Kind::Stick) {
            TouchStick* stick = rt->gameObject()->AddComponent<TouchStick>();
            // The radius is a little less than half the disc: 0.4 of 220 is 88 pixels.
            stick->radius = entry.size * 0.4f;
            stick->knob = knob;
        } else {
            rt->gameObject()->AddComponent<TouchButton>()->buttonName = entry.input;
        }
        out.push_back(rt);
    }
    return out;
}

// The copies get no TouchStick or TouchButton, so dragging one drives no input. The knob from
// Decorate is for looks only here, and its pointer is dropped.
std::vector<RectTransform*> BuildCopies(Transform* parent, Canvas* canvas) {
    std::vector<RectTransform*> out;
    for (const TouchControlEntry& entry : kTable) {
        RectTransform* rt = Place(entry, parent);
        // The layout tints the copies' images to mark the selection.
        Disc(rt, Color(1, 1, 1, 0.1f));
        rt->gameObject()->AddComponent<CanvasGroup>();
        rt->gameObject()->AddComponent<UIMover>()->canvas = canvas;
        Decorate(entry, rt);
        out.push_back(rt);
    }
    return out;
}

GameObject* BuildDefaults(Transform* parent) {
    RectTransform* group = UiBuild::Fill("DefaultControls", parent);
    group->gameObject()->AddComponent<CanvasGroup>();
    for (const TouchControlEntry& entry : kTable)
        Place(entry, group)->gameObject()->AddComponent<CanvasGroup>();
    // Switching off the group hides its children with it, so they need no call of their own.
    group->gameObject()->SetActive(false);
    return group->gameObject();
}
}  // namespace TouchControlSet
