#pragma once
// Look-ups by component type over the loaded scenes (the active one, then the
// persistent one), in root and child order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

// The first component of type T on an active object (or any object with includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    auto visit = [&](GameObject* g) {
        if (found || (!includeInactive && !g->activeInHierarchy())) return;
        if (T* c = g->GetComponent<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->enabled()) return;
            }
            found = c;
        }
    };
    Runtime& rt = Runtime::current();
    rt.activeScene().ForEach(visit);
    if (!found) rt.persistentScene().ForEach(visit);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    auto visit = [&](GameObject* g) {
        if (!includeInactive && !g->activeInHierarchy()) return;
        for (T* c : g->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->enabled()) continue;
            }
            out.push_back(c);
        }
    };
    Runtime& rt = Runtime::current();
    rt.activeScene().ForEach(visit);
    rt.persistentScene().ForEach(visit);
    return out;
}
