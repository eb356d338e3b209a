#pragma once
// ComponentCast<T>(c): c as a T, or null. The answer for each concrete class is worked out
// once with dynamic_cast and kept: a failing dynamic_cast compares type names along the
// whole class hierarchy, which made per-frame look-ups (GetComponent, UI walks, physics
// listeners) dominate their frames. Main thread only, like every component call.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace componentcast {
struct Known {
    const std::type_info* type;
    bool is;
};
template <class T>
bool IsA(const Component* c) {
    // A run meets a few dozen component classes: a short list beats hashing names.
    static std::vector<Known> known;
    const std::type_info* t = &typeid(*c);
    for (const Known& k : known)
        if (k.type == t) return k.is;
    const bool is = dynamic_cast<const T*>(c) != nullptr;
    known.push_back({t, is});
    return is;
}
}  // namespace componentcast

template <class T>
T* ComponentCast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentCast is for component classes");
    return c && componentcast::IsA<T>(c) ? static_cast<T*>(c) : nullptr;
}

template <class T>
const T* ComponentCast(const Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentCast is for component classes");
    return c && componentcast::IsA<T>(c) ? static_cast<const T*>(c) : nullptr;
}
