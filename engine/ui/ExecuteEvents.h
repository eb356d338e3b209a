#pragma once
// Sending an event to the handlers of an object: only enabled components of active
// objects take events.
#include "engine/core/GameObject.h"

namespace ExecuteEvents {
// Calls f(handler) on each handler of type H on target; false when there was none.
template <class H, class F>
bool Execute(GameObject* target, F&& f) {
    if (!target || !target->activeInHierarchy()) return false;
    bool any = false;
    // Handlers may add components; walk a snapshot of the handlers found.
    std::vector<H*> found;
    for (auto& c : target->components()) {
        auto* h = dynamic_cast<H*>(c.get());
        if (!h) continue;
        if (c->isBehaviour() && !static_cast<Behaviour*>(c.get())->enabled()) continue;
        found.push_back(h);
    }
    for (H* h : found) {
        f(*h);
        any = true;
    }
    return any;
}
// The first object from target upward with a handler of type H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components()) {
            if (!dynamic_cast<H*>(c.get())) continue;
            if (c->isBehaviour() && !static_cast<Behaviour*>(c.get())->enabled()) continue;
            return g;
        }
    }
    return nullptr;
}
// Sends to the first object from target upward that handles H; returns it, or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* target, F&& f) {
    GameObject* g = GetEventHandler<H>(target);
    if (g) Execute<H>(g, f);
    return g;
}
}  // namespace ExecuteEvents
