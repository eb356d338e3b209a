/*
 * Folds the settings of the enabled groups on an object and its ancestors into one answer, walking
 * up the parents afresh on each call. With no group in reach, alpha is 1 and both gates are open.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

namespace {
// Visits the enabled groups from g upward until one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* g, F&& f) {
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* group = ComponentCast<CanvasGroup>(c.get());
            if (!group || !group->enabled()) continue;
            f(*group);
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the object's whole component list, so another group beside the one that
        // ignores its parents still counts.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1;
    ForEachGroup(g, [&](const CanvasGroup& c) { a *= c.alpha; });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.interactable; });
    return ok;
}
