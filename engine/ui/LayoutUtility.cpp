/*
 * Reads layout sizes from an object's components and runs the fitters and groups that act on them.
 * A size query takes one pass through Find, then picks a value by precedence, with a LayoutElement
 * ahead of a group and a group ahead of a Text. Rebuild orders its controllers by depth and goes
 * through them twice, once in each direction, because sizes must be final before children are
 * placed in them.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// What on an object can give layout sizes, found in one pass over its components
// (each failed dynamic_cast costs a walk of type names, so they are kept few).
struct Sources {
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Text* text = nullptr;
};

Sources Find(const RectTransform* rt) {
    Sources s;
    for (auto& c : rt->gameObject()->components()) {
        const Component* p = c.get();
        // A disabled component counts as absent. The isBehaviour test must come before the
        // static_cast, which checks nothing itself.
        if (p == rt || !p->isBehaviour() || !static_cast<const Behaviour*>(p)->enabled()) continue;
        // The first match of each kind wins, and a match skips the remaining casts for that
        // component.
        if (!s.element && (s.element = ComponentCast<LayoutElement>(p))) continue;
        if (!s.group && (s.group = ComponentCast<LayoutGroup>(p))) continue;
        if (!s.text) s.text = ComponentCast<Text>(p);
    }
    return s;
}

float Pick(const LayoutElement* le, int axis, float LayoutElement::*w, float LayoutElement::*h) {
    // A missing element reads as -1, like an unset field, so callers need one test; an explicit 0
    // counts as set.
    return le ? le->*(axis == 0 ? w : h) : -1.f;
}

float MinSize(const Sources& s, int axis) {
    float v = Pick(s.element, axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    // An explicit minimum replaces the group's, even when it is smaller.
    if (v >= 0) return v;
    return s.group ? s.group->minSize(axis) : 0.f;
}

float PreferredSize(const RectTransform* rt, const Sources& s, int axis) {
    float v =
        Pick(s.element, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
    if (v < 0) {
        if (s.group)
            v = s.group->preferredSize(axis);
        else if (s.text)
            v = axis == 0 ? s.text->preferredWidth() : s.text->preferredHeight();
        else
            v = rt->rect().size()[axis];
    }
    // Only an explicit minimum or a group's can exceed the preferred size.
    bool hasMin = s.element &&
                  Pick(s.element, axis, &LayoutElement::minWidth, &LayoutElement::minHeight) >= 0;
    // The minimum also raises an explicit preferred size: preferredWidth 50 on a group whose
    // minimum is 80 gives 80.
    if (s.group || hasMin) v = std::max(v, MinSize(s, axis));
    return v;
}

float Flexible(const Sources& s, int axis) {
    // Unset weights are negative and become 0, so they cannot subtract from a sum of weights.
    return std::max(
        Pick(s.element, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight), 0.f);
}
}  // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform* rt, int axis) {
    return rt ? MinSize(Find(rt), axis) : 0.f;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
    return rt ? PreferredSize(rt, Find(rt), axis) : 0.f;
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
    return rt ? Flexible(Find(rt), axis) : 0.f;
}

ChildSizes GetChildSizes(const RectTransform* rt, int axis) {
    ChildSizes out;
    if (!rt) return out;
    Sources s = Find(rt);
    out.min = MinSize(s, axis);
    out.preferred = PreferredSize(rt, s, axis);
    out.flexible = Flexible(s, axis);
    return out;
}

bool TakesPartInLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
    for (auto& c : rt->gameObject()->components()) {
        if (c.get() == rt || !c->isBehaviour()) continue;
        auto* le = ComponentCast<LayoutElement>(c.get());
        // The first enabled LayoutElement decides alone; ignoreLayout on a disabled one has no
        // effect.
        if (le && le->enabled()) return !le->ignoreLayout;
    }
    return true;
}

}  // namespace LayoutUtility

namespace LayoutRebuilder {

void Rebuild(const std::vector<Behaviour*>& controllers) {
    struct Item {
        Behaviour* b;
        int depth;
    };
    std::vector<Item> items;
    items.reserve(controllers.size());
    for (Behaviour* b : controllers) {
        if (!b || !b->isActiveAndEnabled()) continue;
        int depth = 0;
        // Depth is the number of ancestors, 0 for an object without a parent.
        for (Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        items.push_back({b, depth});
    }
    // Deepest first. The stable sort keeps list order among equal depths; the backward walk for
    // groups reverses that order too.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Fitters size their object from the content, innermost first; groups then place
    // children inside the final sizes, outermost first.
    for (const Item& it : items)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(it.b)) f->SetLayout();
    // Outermost first, since a group's placement can change the size of a child that is a group
    // itself, which must then place its own children in the new size.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto* g = dynamic_cast<LayoutGroup*>(it->b)) g->SetLayout();
}

void ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt) return;
    std::vector<Behaviour*> controllers;
    for (auto* f : rt->gameObject()->GetComponentsInChildren<ContentSizeFitter>())
        controllers.push_back(f);
    // The order of collection between fitters and groups does not matter, as Rebuild runs the two
    // kinds in separate passes.
    for (auto* g : rt->gameObject()->GetComponentsInChildren<LayoutGroup>())
        controllers.push_back(g);
    Rebuild(controllers);
}

}  // namespace LayoutRebuilder
