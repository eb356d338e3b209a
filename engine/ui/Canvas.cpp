/*
 * Finds a canvas's root and screen scale, and registers it with UISystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Cast(transform());
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    // Climbs to the very top instead of stopping at the first match, so the last enabled canvas
    // found wins; disabled ones are passed over.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

float Canvas::screenScale() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        // Without a current run the scaler is still asked, with a null runtime passed to
        // ScreenSizeOf.
        Runtime* rt = Runtime::hasCurrent() ? &Runtime::current() : nullptr;
        return scaler->ScaleFor(UISystem::ScreenSizeOf(rt));
    }
    return scaleFactor > 0 ? scaleFactor : 1.f;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->UnregisterCanvas(this);
}
