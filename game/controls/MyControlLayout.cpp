/*
 * Start gathers the movable children into three parallel lists, so one index means the same copy
 * in copies_, buttons and ButtonSprite. It then either loads the "User" layout or, the first time,
 * takes the default places and stores them. The sliders change just the selected copy; SaveButtons
 * turns the copies into stored records and load turns records back into places. Outside the menu
 * both also carry each copy's result over to the real controls of the same name, so the copies are
 * the source and the controls follow.
 */
#include "game/controls/MyControlLayout.h"

#include <string_view>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/controls/ScreenPlacement.h"
#include "game/controls/UIMover.h"

namespace {
// Stored opacities at or below this come back at kLoadedAlphaFloor, so a faded control
// can still be found on screen.
constexpr float kInvisibleAlpha = 0.12f;
// This is not a plain minimum: 0.05 comes back as 0.15, but 0.13 is above the first limit and
// stays 0.13.
constexpr float kLoadedAlphaFloor = 0.15f;

float LoadedAlpha(float a) {
    return a > kInvisibleAlpha ? a : kLoadedAlphaFloor;
}
// A control without a group counts as fully opaque, so its record gets opacity 1.
float OpacityOf(const CanvasGroup* g) {
    return g ? g->alpha : 1.f;
}
void SetOpacity(CanvasGroup* g, float a) {
    if (g) g->alpha = a;
}
// The group at i of a list the scene may have left shorter than its parallel list.
CanvasGroup* GroupAt(const std::vector<Ref<CanvasGroup>>& groups, size_t i) {
    return i < groups.size() ? groups[i].get() : nullptr;
}
// Loading clamps, so a place stored on a larger screen still lands on this one. The pivot is what
// is held inside; the control's edges may reach past the border.
void PlaceClamped(Transform& t, const Vector3& p) {
    ScreenPlacement::SetPosition(t, ScreenPlacement::ClampToCanvas(t, p));
}
}  // namespace

void MyControlLayout::Start() {
    for (UIMover* mover : gameObject()->GetComponentsInChildren<UIMover>()) {
        // A mover on the layout's own object is no copy, and listing it would move the whole
        // layout.
        if (mover->gameObject() == gameObject()) continue;
        mover->Set(this);
        // All three lists grow once per mover, even when the image or group is null; skipping a
        // null would shift the later indices.
        copies_.push_back(mover->transform());
        buttons.push_back(mover->GetComponent<Image>());
        ButtonSprite.push_back(mover->GetComponent<CanvasGroup>());
    }
    if (!inMenu) {
        for (const Ref<Transform>& control : Controls)
            ControlSprite.push_back(control ? control->GetComponent<CanvasGroup>() : nullptr);
    }
    // The lists above must be filled first, because load, loadDefault and SaveButtons all work
    // through copies_.
    if (PlayerPrefs::GetInt("DefaultSave") == 1) {
        load("User");
    } else {
        PlayerPrefs::SetInt("DefaultSave", 1);
        // Without a default group this changes nothing, and the copies' scene places are what gets
        // stored. SaveButtons ends with PlayerPrefs::Save, which covers the flag set above too.
        loadDefault();
        SaveButtons("User");
    }
    gameObject()->SetActive(false);
    if (mainCanvas) mainCanvas->SetEnabled(true);
}

// The sliders are set without notifying, so showing a copy's values does not write them back to
// it. The size slider takes the x scale to stand for both axes.
void MyControlLayout::OnSelect(Transform* t) {
    Selected = t;
    // Clearing the selection leaves the tints and sliders as they were.
    if (!t) return;
    if (scale) scale->SetValueWithoutNotify(t->localScale().x);
    if (alpha) alpha->SetValueWithoutNotify(OpacityOf(t->GetComponent<CanvasGroup>()));
    for (const Ref<Image>& image : buttons) {
        if (!image) continue;
        image->color =
            image->gameObject() == t->gameObject() ? Color(1, 1, 1, 0.5f) : Color(1, 1, 1, 0.1f);
    }
}

void MyControlLayout::ChanegScale() {
    if (!Selected || !scale) return;
    float v = scale->value();
    Selected->SetLocalScale({v, v, 1});
}

void MyControlLayout::ChangeAlpha() {
    if (!Selected || !alpha) return;
    SetOpacity(Selected->GetComponent<CanvasGroup>(), alpha->value());
}

void MyControlLayout::Save() {
    SaveButtons("User");
}

void MyControlLayout::LoadUser() {
    load("User");
}

// The result has one entry per copy, empty in the menu or when no name matches. With Controls
// named Fire, Jump, Fire, the copy Fire gets {0, 2}. Null controls are left out, so callers can
// use the indices without a check.
std::vector<std::vector<size_t>> MyControlLayout::ControlsByCopy() const {
    std::vector<std::vector<size_t>> out(copies_.size());
    if (inMenu || Controls.empty()) return out;
    // The keys are views of the controls' names, so no control may be renamed while the map is in
    // use.
    std::unordered_map<std::string_view, std::vector<size_t>> byName;
    for (size_t j = 0; j < Controls.size(); ++j)
        if (Transform* control = Controls[j]) byName[control->name()].push_back(j);
    for (size_t i = 0; i < copies_.size(); ++i) {
        if (!copies_[i]) continue;
        auto found = byName.find(copies_[i]->name());
        if (found != byName.end()) out[i] = found->second;
    }
    return out;
}

// A copy is settled first and its controls are then set from it, not from the record. Copies that
// share a name share one record and the same controls, so the last one decides.
void MyControlLayout::load(const std::string& typeD) {
    const std::vector<std::vector<size_t>> controls = ControlsByCopy();
    for (size_t i = 0; i < copies_.size(); ++i) {
        Transform* copy = copies_[i];
        if (!copy) continue;
        CanvasGroup* copyGroup = GroupAt(ButtonSprite, i);
        const std::string key = typeD + "_" + copy->name();
        const std::string text = PlayerPrefs::GetString(key);
        BT_Data record;
        // A missing record is normal and passes silently; text that cannot be read gets a warning.
        if (!text.empty()) {
            if (ReadControlRecord(text, record)) {
                PlaceClamped(*copy, {record.pos[0], record.pos[1], record.pos[2]});
                copy->SetLocalScale({record.scale, record.scale, 1});
                SetOpacity(copyGroup, LoadedAlpha(record.alpha));
            } else {
                Debug::LogWarning("Control layout: the record at " + key +
                                  " is not readable; the control keeps its place");
            }
        }
        // This also runs without a usable record, so the controls still take the copy's current
        // place. The opacity floor is applied again because such a copy has not been through it.
        for (size_t j : controls[i]) {
            Transform* control = Controls[j];
            PlaceClamped(*control, ScreenPlacement::Position(*copy));
            control->SetLocalScale(copy->localScale());
            SetOpacity(GroupAt(ControlSprite, j), LoadedAlpha(OpacityOf(copyGroup)));
        }
    }
}

// Unlike load, this neither clamps places nor raises faint opacities; the controls get exactly
// what the copies show.
void MyControlLayout::SaveButtons(const std::string& typeD) {
    const std::vector<std::vector<size_t>> controls = ControlsByCopy();
    for (size_t i = 0; i < copies_.size(); ++i) {
        Transform* copy = copies_[i];
        if (!copy) continue;
        CanvasGroup* copyGroup = GroupAt(ButtonSprite, i);
        for (size_t j : controls[i]) {
            Transform* control = Controls[j];
            ScreenPlacement::SetPosition(*control, ScreenPlacement::Position(*copy));
            control->SetLocalScale(copy->localScale());
            SetOpacity(GroupAt(ControlSprite, j), OpacityOf(copyGroup));
        }
        BT_Data record;
        Vector3 p = ScreenPlacement::Position(*copy);
        record.pos[0] = p.x;
        record.pos[1] = p.y;
        record.pos[2] = p.z;
        // One number holds the size: a copy scaled (1.2, 1, 1) comes back as (1.2, 1.2, 1).
        record.scale = copy->localScale().x;
        record.alpha = OpacityOf(copyGroup);
        PlayerPrefs::SetString(typeD + "_" + copy->name(), WriteControlRecord(record));
    }
    PlayerPrefs::Save();
}

// Moves the copies alone; the real controls follow at the next SaveButtons or load.
void MyControlLayout::loadDefault() {
    if (!defaultControls) return;
    defaultControls->SetActive(true);
    // A default object needs a CanvasGroup to be found here, though its own opacity is not used.
    for (CanvasGroup* def : defaultControls->GetComponentsInChildren<CanvasGroup>()) {
        for (size_t i = 0; i < copies_.size(); ++i) {
            Transform* copy = copies_[i];
            if (!copy || copy->name() != def->name()) continue;
            ScreenPlacement::SetPosition(*copy, ScreenPlacement::Position(*def->transform()));
            copy->SetLocalScale(def->transform()->localScale());
            SetOpacity(GroupAt(ButtonSprite, i), 1.f);
        }
    }
    defaultControls->SetActive(false);
}
