/*
 * Works out a component's role flags once per concrete type and thread. Of searches a small list
 * by type_info address and runs the casts only on a miss.
 */
#include "engine/ui/UIKind.h"

#include <typeinfo>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UIKind {

uint32_t Of(const Component* c) {
    if (!c) return 0;
    struct Entry {
        const std::type_info* type;
        uint32_t flags;
    };
    // A run meets a few dozen component types; a short list beats hashing names.
    thread_local std::vector<Entry> known;
    const std::type_info* t = &typeid(*c);
    // A second type_info object for the same type would only add another entry with equal flags.
    for (const Entry& e : known)
        if (e.type == t) return e.flags;
    uint32_t f = 0;
    // The tests are independent because roles overlap: a Text is also a Graphic, and those two
    // flags give 8 + 16 = 24.
    if (dynamic_cast<const RectTransform*>(c)) f |= kRectTransform;
    if (dynamic_cast<const Canvas*>(c)) f |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) f |= kCanvasGroup;
    if (dynamic_cast<const Graphic*>(c)) f |= kGraphic;
    if (dynamic_cast<const Text*>(c)) f |= kText;
    if (dynamic_cast<const LayoutElement*>(c)) f |= kLayoutElement;
    if (dynamic_cast<const LayoutGroup*>(c)) f |= kLayoutGroup;
    if (dynamic_cast<const RectMask2D*>(c)) f |= kRectMask2D;
    known.push_back({t, f});
    return f;
}

}  // namespace UIKind
