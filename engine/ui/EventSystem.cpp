/*
 * Keeps one Pointer record per pressed id, from PointerDown until PointerUp or PointerCancel
 * removes it, and routes drags, clicks and drops through it. Moves of an id that is not pressed
 * only store a position in hover_. PointerDown picks the targets from the top-most raycast hit;
 * later moves go to the chosen drag target whatever lies beneath, and the release casts again to
 * decide click and drop. Targets are held as Ref, and Refresh copies them into the event data as
 * raw pointers before handlers read it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

EventSystem* EventSystem::current() {
    if (UISystem* ui = UISystem::Get())
        if (EventSystem* es = ui->eventSystem(); es && es->isActiveAndEnabled()) return es;
    // Reached when no system is registered or the registered one is inactive or disabled.
    return Runtime::hasCurrent() ? FindObjectOfType<EventSystem>() : nullptr;
}

void EventSystem::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->SetEventSystem(this);
}

void EventSystem::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->ClearEventSystem(this);
    // Controls held by a pointer must let go, or their buttons would stay held.
    CancelAllPointers();
    hover_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPos) const {
    std::vector<RaycastResult> hits;
    UISystem* ui = UISystem::Get();
    if (!ui) return hits;
    std::vector<UISystem::DrawItem> items;
    for (Canvas* canvas : ui->CanvasesInDrawOrder()) {
        items.clear();
        ui->CollectDrawList(canvas, items);
        for (size_t i = 0; i < items.size(); ++i) {
            const UISystem::DrawItem& it = items[i];
            Graphic* g = it.graphic;
            if (!g->raycastTarget || !it.blocksRaycasts) continue;
            if (it.clipped && !it.clipRect.Contains(screenPos)) continue;
            if (!RectTransform::Cast(g->transform()) ||
                !RectTransform::FrameContainsScreenPoint(it.frame, screenPos))
                continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            r.sortingOrder = canvas->sortingOrder;
            // Depth is the index in this canvas's draw list, skipped items included, so it
            // compares only within one canvas.
            r.depth = (int)i;
            r.screenPosition = screenPos;
            hits.push_back(r);
        }
    }
    // Canvases came bottom first and items in draw order: the last hit is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto over = [&](Vector2 pos) { return !RaycastAll(pos).empty(); };
    for (auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && over(p.data.position)) return true;
    for (auto& [id, pos] : hover_)
        if ((pointerId < 0 || id == pointerId) && over(pos)) return true;
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.get();
    if (old == g) return;
    // Stored before the handlers run, so both OnDeselect and OnSelect already see the new
    // selection, and selecting the same object again from inside them returns early.
    selected_ = g;
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (g) ExecuteEvents::Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Refresh(Pointer& p) {
    // Called again between handler calls because a handler may change what the refs name; the raw
    // pointers in data are only as fresh as the last call.
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerEnter = p.enter.get();
}

// Runs at the press and again with null when the pointer ends, so enter and exit frame a press.
// Exit handlers still see the old object in pointerEnter, enter handlers the new one. Both events
// bubble to the nearest handler, while p.enter keeps the object actually hit.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
    GameObject* old = p.enter.get();
    if (old == hit) return;
    Refresh(p);
    if (old)
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
            old, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    p.enter = hit;
    Refresh(p);
    if (hit)
        ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(
            hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 pos) {
    if (!isActiveAndEnabled() || !IsFinite(pos)) return;
    ++pressCount_;
    if (pointers_.count(pointerId)) PointerUp(pointerId, pos);  // a lost release
    Pointer& p = pointers_[pointerId];
    p.data = PointerEventData{};
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = pos;
    p.lastDragPosition = pos;
    // An id is either pressed or hovering; leaving the old position here would make
    // IsPointerOverGameObject test a stale point.
    hover_.erase(pointerId);

    std::vector<RaycastResult> hits = RaycastAll(pos);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    if (!hits.empty()) p.data.pointerCurrentRaycast = p.data.pointerPressRaycast = hits.front();
    UpdateHover(p, hit);

    // A press elsewhere than the selected control deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get())
        SetSelectedGameObject(nullptr);

    p.rawPress = hit;
    p.data.eligibleForClick = true;
    Refresh(p);
    // The nearest down handler takes the press. Without one, the nearest click handler does, so an
    // object that handles only clicks can still match at the release.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    p.press = pressed;
    // Looked up apart from the press, so a button inside a draggable list gives the press to the
    // button and the drag to the list.
    p.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    Refresh(p);
    if (GameObject* d = p.drag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 pos) {
    if (!isActiveAndEnabled() || !IsFinite(pos)) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        hover_[pointerId] = pos;
        return;
    }
    Pointer& p = it->second;
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* drag = p.drag.get();
    if (!drag) return;
    // The distance is measured from the press, not from the last move. With a threshold of 10, a
    // press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag. A negative
    // threshold counts as 0, so the first move starts it.
    if (!p.data.dragging && (!p.data.useDragThreshold || glm::length(pos - p.data.pressPosition) >=
                                                             std::max(pixelDragThreshold, 0.f))) {
        Refresh(p);
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // Set after OnBeginDrag, whose handlers therefore still read dragging as false.
        p.data.dragging = true;
        // If one object has both press and drag, it keeps the press, and a release over it can
        // still click.
        if (GameObject* press = p.press.get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.press = nullptr;
        }
    }
    // The drag target is read again because OnBeginDrag may have removed it.
    if (p.data.dragging && (drag = p.drag.get())) {
        // Replaces the per-move delta with the distance since the last OnDrag, so travel before
        // the threshold is not lost: a press at x 100 with moves to 106 and 112 gives a first
        // OnDrag delta of 12, not 6.
        p.data.delta = pos - p.lastDragPosition;
        p.lastDragPosition = pos;
        Refresh(p);
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 pos) {
    if (!isActiveAndEnabled()) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (!IsFinite(pos)) pos = it->second.data.position;
    // A release at a new position counts as a move first, so the drag target gets the final
    // position; this step can even begin the drag.
    if (it->second.data.position != pos) PointerMove(pointerId, pos);
    // The move ran handlers that may have ended this pointer, so the old iterator can't be reused.
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Taken out of the map before handlers run: inside them IsPointerDown is false for this id,
    // and a nested release or cancel finds nothing to send twice.
    Pointer p = std::move(it->second);
    pointers_.erase(it);

    std::vector<RaycastResult> hits = RaycastAll(pos);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    if (!hits.empty()) p.data.pointerCurrentRaycast = hits.front();
    Refresh(p);
    GameObject* press = p.press.get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The click handler found under the release must be the very object that took the press. A
    // child that handles only the press keeps its parent from being clicked, since the two differ.
    if (press && press == clickHandler && p.data.eligibleForClick) {
        Refresh(p);
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    // The drop goes out before the end of the drag, and both handlers still read dragging as true.
    if (p.data.dragging) {
        Refresh(p);
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit,
                                                      [&](IDropHandler& h) { h.OnDrop(p.data); });
        if (GameObject* drag = p.drag.get()) {
            Refresh(p);
            ExecuteEvents::Execute<IEndDragHandler>(
                drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
        }
    }
    p.data.dragging = false;
    UpdateHover(p, nullptr);
}

// Does not check that the system is enabled, unlike PointerUp, because OnDisable relies on it to
// let go of held controls. The record leaves the map first, as in PointerUp.
void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer p = std::move(it->second);
    pointers_.erase(it);
    p.data.eligibleForClick = false;
    Refresh(p);
    if (GameObject* press = p.press.get())
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (GameObject* drag = p.drag.get(); drag && p.data.dragging) {
        Refresh(p);
        ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    p.data.dragging = false;
    UpdateHover(p, nullptr);
}

void EventSystem::CancelAllPointers() {
    // Handlers may press or cancel pointers meanwhile: walk a snapshot of the ids.
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) PointerCancel(id);
}

void EventSystem::Scroll(Vector2 screenPos, Vector2 delta) {
    if (!isActiveAndEnabled() || !IsFinite(screenPos)) return;
    std::vector<RaycastResult> hits = RaycastAll(screenPos);
    if (hits.empty()) return;
    // Scrolling belongs to no pointer record, so handlers get fresh data with no press or drag in
    // it.
    PointerEventData data;
    data.position = screenPos;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = hits.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}
