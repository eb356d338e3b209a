/*
 * Runs the per-frame UI work and answers what is drawn where. Components register themselves, and
 * Install picks up those enabled earlier. A frame steps fades, then scalers, then layout; drawing
 * code asks for the root canvases in order and flattens each tree into a list with
 * CollectDrawList. Canvases, layouts, fades, the event system and the focused field are held
 * through Ref, and entries that have become null are dropped or skipped.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask2D.h"

UISystem* UISystem::Install(Runtime& rt) {
    if (UISystem* existing = rt.GetSystem<UISystem>()) return existing;
    UISystem* ui = rt.AddSystem(std::make_unique<UISystem>());
    // Components enabled before the system existed register now.
    auto adopt = [ui](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->enabled()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(b))
                ui->RegisterCanvas(canvas);
            else if (dynamic_cast<LayoutGroup*>(b) || dynamic_cast<ContentSizeFitter*>(b))
                ui->RegisterLayout(b);
            else if (auto* es = dynamic_cast<EventSystem*>(b))
                ui->SetEventSystem(es);
        }
    };
    // The persistent scene goes second, so an event system found there replaces one from the
    // active scene.
    rt.activeScene().ForEach(adopt);
    rt.persistentScene().ForEach(adopt);
    return ui;
}

UISystem* UISystem::Get() {
    return Runtime::hasCurrent() ? Runtime::current().GetSystem<UISystem>() : nullptr;
}

Vector2 UISystem::ScreenSizeOf(Runtime* rt) {
    if (rt)
        if (UISystem* ui = rt->GetSystem<UISystem>()) return ui->screenSize();
    return {(float)kDefaultWidth, (float)kDefaultHeight};
}

void UISystem::SetScreenSize(int width, int height) {
    // Rejected before anything is stored, so width_ and height_ stay positive: 0 x 720 leaves the
    // previous size in place.
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("UI: ignored a screen size of " + std::to_string(width) + "x" +
                          std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    // Laid out at once, so callers need not wait for the next frame to see the new size take
    // effect.
    UpdateLayout();
}

void UISystem::AfterUpdate(float /*dt*/) {
    // The clock is read instead of the argument because fades need both the scaled and the
    // unscaled step.
    const TimeState& t = Runtime::current().time();
    StepTweens(t.deltaTime, t.unscaledDeltaTime);
    UpdateLayout();
}

void UISystem::StepTweens(float deltaTime, float unscaledDeltaTime) {
    // A fade finishing may start another one (a listener); those join the list's end.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The pointer is copied out first, since a listener run by StepTween may grow tweens_ and
        // move its elements.
        Graphic* g = tweens_[i].get();
        if (g) g->StepTween(deltaTime, unscaledDeltaTime);
    }
    // Erased only after the loop, so no entry shifts under the index. A graphic that started a new
    // fade meanwhile is still tweening and stays.
    std::erase_if(tweens_, [](const Ref<Graphic>& r) { return !r || !r->isTweening(); });
}

void UISystem::UpdateLayout() {
    for (const CanvasEntry& e : canvases_)
        if (Canvas* c = e.canvas.get(); c && c->isActiveAndEnabled())
            if (auto* s = c->GetComponent<CanvasScaler>(); s && s->enabled())
                s->Apply(screenSize());

    // Dropping dead references first keeps null out of the list given to Rebuild. Disabled
    // controllers stay in it.
    std::erase_if(layouts_, [](const Ref<Behaviour>& r) { return !r; });
    std::vector<Behaviour*> controllers;
    controllers.reserve(layouts_.size());
    for (const Ref<Behaviour>& r : layouts_) controllers.push_back(r.get());
    LayoutRebuilder::Rebuild(controllers);
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
    std::vector<std::pair<const CanvasEntry*, Canvas*>> live;
    for (const CanvasEntry& e : canvases_) {
        Canvas* c = e.canvas.get();
        // Nested canvases are left out because Collect reaches their graphics while walking the
        // root's tree.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) live.push_back({&e, c});
    }
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        // Canvases registered in the order A, B, C with sortingOrder 0, 1, 0 come out as A, C, B.
        return a.first->order < b.first->order;
    });
    std::vector<Canvas*> out;
    out.reserve(live.size());
    for (auto& [e, c] : live) out.push_back(c);
    return out;
}

namespace {
// Upright box around a frame's rectangle after its transform and scale. All four corners are
// mapped because a rotation can make any of them the extreme one: a 2 x 2 square turned by 45
// degrees gives a box about 2.83 wide.
Rect ScreenBounds(const RectTransform::Frame& f) {
    const Rect& r = f.rect;
    Vector2 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (Vector2 p : {r.min(), r.max(), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMin())}) {
        Vector2 q = Vector2(f.toCanvas * Vector4(p, 0, 1)) * f.scale;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return Rect::MinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    // Raising hi to lo turns disjoint rectangles into an empty one instead of a negative size:
    // spans 0..10 and 20..30 give 20..20.
    return Rect::MinMax(lo, glm::max(lo, hi));
}

// Walks the tree depth first. state is passed by value, so what an object's groups and masks
// change reaches its own graphics and its descendants but not its siblings. Groups and masks are
// applied before the graphics loop for that reason, whatever the component order.
void Collect(GameObject* g, UISystem::DrawItem state, std::vector<UISystem::DrawItem>& out) {
    if (!g->activeInHierarchy()) return;
    Transform* self = g->transform();
    for (auto& c : g->components()) {
        auto* group = ComponentCast<CanvasGroup>(c.get());
        if (!group || !group->enabled()) continue;
        // The reset comes before this group's own values: alpha 0.5 under a parent at 0.5 gives
        // 0.25, but 0.5 when parents are ignored. Clipping is not reset.
        if (group->ignoreParentGroups) {
            state.alpha = 1;
            state.blocksRaycasts = state.interactable = true;
        }
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    for (auto& c : g->components()) {
        auto* mask = ComponentCast<RectMask2D>(c.get());
        if (!mask || !mask->enabled()) continue;
        Rect r = ScreenBounds(state.frame);
        // Nested masks can only narrow the clip, never widen it.
        if (state.clipped) r = Intersect(r, state.clipRect);
        state.clipped = true;
        state.clipRect = r;
    }
    for (auto& c : g->components()) {
        auto* graphic = ComponentCast<Graphic>(c.get());
        if (!graphic || !graphic->enabled()) continue;
        UISystem::DrawItem item = state;
        item.graphic = graphic;
        out.push_back(item);
    }
    for (Transform* child : self->children()) {
        // A fresh copy for each child keeps one child's frame from leaking into the next. A child
        // without a RectTransform keeps its parent's frame.
        UISystem::DrawItem childState = state;
        if (const RectTransform* rt = RectTransform::Cast(child))
            childState.frame = RectTransform::ChildFrame(state.frame, *rt);
        Collect(child->gameObject(), childState, out);
    }
}
}  // namespace

void UISystem::CollectDrawList(const Canvas* canvas, std::vector<DrawItem>& out) const {
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    DrawItem root;
    if (const RectTransform* rt = canvas->rectTransform()) root.frame = rt->frame();
    Collect(canvas->gameObject(), root, out);
}

void UISystem::RegisterCanvas(Canvas* c) {
    for (CanvasEntry& e : canvases_)
        if (e.canvas.get() == c) return;
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    // A canvas that was unregistered and comes back gets a higher number, so it draws above others
    // of equal sortingOrder.
    canvases_.push_back({c, nextOrder_++});
}

void UISystem::UnregisterCanvas(Canvas* c) {
    std::erase_if(canvases_,
                  [c](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == c; });
}

void UISystem::RegisterLayout(Behaviour* b) {
    for (const Ref<Behaviour>& r : layouts_)
        if (r.get() == b) return;
    layouts_.push_back(b);
}

void UISystem::RegisterTween(Graphic* g) {
    // One entry per graphic, or a restarted fade would be stepped twice in a frame.
    for (const Ref<Graphic>& r : tweens_)
        if (r.get() == g) return;
    tweens_.push_back(g);
}

void UISystem::ClearEventSystem(EventSystem* es) {
    // If another event system has already taken over, a late call from the old one must not remove
    // it.
    if (eventSystem_.get() == es) eventSystem_ = nullptr;
}

EventSystem* UISystem::eventSystem() const {
    return eventSystem_.get();
}
InputField* UISystem::focusedInputField() const {
    return focused_.get();
}
void UISystem::SetEventSystem(EventSystem* es) {
    eventSystem_ = es;
}
void UISystem::SetFocusedInputField(InputField* f) {
    focused_ = f;
}
