#pragma once
// What UI role a component plays, as bit flags, memoised per concrete type. UI tree
// walks ask this instead of trying dynamic_casts: a failing dynamic_cast compares type
// names along the whole hierarchy, which dominated layout and raycast costs.
#include <cstdint>

class Component;

namespace UIKind {
enum : uint32_t {
    kRectTransform = 1,
    kCanvas = 2,
    kCanvasGroup = 4,
    kGraphic = 8,
    kText = 16,
    kLayoutElement = 32,
    kLayoutGroup = 64,
    kRectMask2D = 128,
};
// The flags of c's dynamic type (0 for null and for non-UI components).
uint32_t Of(const Component* c);
inline bool Is(const Component* c, uint32_t kind) {
    return (Of(c) & kind) != 0;
}
}  // namespace UIKind
