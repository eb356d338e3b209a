#pragma once
// EventSystem: routes pointers (the desktop's mouse and touches, tests) to the UI.
// One per scene; EventSystem::current() is the last one enabled.
//
// A press goes to the top-most raycast target under it: the higher canvas sortingOrder,
// then the later-drawn graphic (later sibling, deeper child). Targets are enabled
// graphics with raycastTarget on active objects whose (rotated, scaled) rectangle holds
// the point and that no CanvasGroup with blocksRaycasts off covers. Events bubble to the
// parents when the hit object has no handler. A click is a press and release on the
// same handler; a drag begins once the pointer is pixelDragThreshold from the press.
// When a drag starts on another object than the press (a list under a button), the press
// is released and no click follows.
// Each pointer id (the mouse's buttons, every touch finger) has its own press target and
// drag, so two fingers hold two controls at once. Positions that are not finite are
// ignored; a release at one is taken at the pointer's last position.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

class GameObject;

class EventSystem : public Behaviour {
    ZF_COMPONENT(EventSystem)
  public:
    EventSystem() = default;

    // The active event system of the run, or null.
    static EventSystem* current();

    float pixelDragThreshold = 10;  // screen pixels

    // Pointer input, screen pixels with y up from the bottom left.
    void PointerDown(int pointerId, Vector2 screenPos);
    void PointerMove(int pointerId, Vector2 screenPos);
    void PointerUp(int pointerId, Vector2 screenPos);
    // The pointer is gone without a release (focus lost, touch cancelled): its press target
    // gets OnPointerUp and its drag OnEndDrag, with no click and no drop. Unknown ids are
    // ignored.
    void PointerCancel(int pointerId);
    // Cancels every pressed pointer (also done when the event system is disabled).
    void CancelAllPointers();
    // A wheel turn over screenPos (lines; y up is away from the user).
    void Scroll(Vector2 screenPos, Vector2 delta);

    // Every target under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPos) const;
    // Whether a pointer (any when -1) is pressed on, or hovers, a UI target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // How many pointer presses this event system has taken so far; a reader that keeps the
    // last count sees a press (a click or a touch anywhere) however the frame was timed.
    uint64_t pointerPressCount() const { return pressCount_; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Moves the selection (OnDeselect on the old one, OnSelect on the new one).
    void SetSelectedGameObject(GameObject* g);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    EventSystem(const EventSystem&) = default;

  private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, rawPress, drag, enter;
        Vector2 lastDragPosition{0, 0};
    };
    // Points the raw pointers of data at the live objects the refs name.
    static void Refresh(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* hit);

    std::map<int, Pointer> pointers_;
    uint64_t pressCount_ = 0;
    std::map<int, Vector2> hover_;
    Ref<GameObject> selected_;
};
