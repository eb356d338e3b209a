#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
T* Enabled(const RectTransform* rt) {
    for (T* c : rt->gameObject()->GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}
float Pick(const LayoutElement* le, int axis, float LayoutElement::*w, float LayoutElement::*h) {
    return le ? le->*(axis == 0 ? w : h) : -1.f;
}
}  // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float v =
        Pick(Enabled<LayoutElement>(rt), axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    if (v >= 0) return v;
    if (const LayoutGroup* g = Enabled<LayoutGroup>(rt)) return g->minSize(axis);
    return 0;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float minimum = GetMinSize(rt, axis);
    float v = Pick(Enabled<LayoutElement>(rt), axis, &LayoutElement::preferredWidth,
                   &LayoutElement::preferredHeight);
    if (v < 0) {
        if (const LayoutGroup* g = Enabled<LayoutGroup>(rt))
            v = g->preferredSize(axis);
        else if (const Text* t = Enabled<Text>(rt))
            v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        else
            v = rt->rect().size()[axis];
    }
    return std::max(v, minimum);
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float v = Pick(Enabled<LayoutElement>(rt), axis, &LayoutElement::flexibleWidth,
                   &LayoutElement::flexibleHeight);
    return std::max(v, 0.f);
}

bool TakesPartInLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
    const LayoutElement* le = Enabled<LayoutElement>(rt);
    return !(le && le->ignoreLayout);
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
        for (Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        items.push_back({b, depth});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Fitters size their object from the content, innermost first; groups then place
    // children inside the final sizes, outermost first.
    for (const Item& it : items)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(it.b)) f->SetLayout();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto* g = dynamic_cast<LayoutGroup*>(it->b)) g->SetLayout();
}

void ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt) return;
    std::vector<Behaviour*> controllers;
    for (auto* f : rt->gameObject()->GetComponentsInChildren<ContentSizeFitter>())
        controllers.push_back(f);
    for (auto* g : rt->gameObject()->GetComponentsInChildren<LayoutGroup>())
        controllers.push_back(g);
    Rebuild(controllers);
}

}  // namespace LayoutRebuilder
