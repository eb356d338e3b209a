#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Cast(transform());
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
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
