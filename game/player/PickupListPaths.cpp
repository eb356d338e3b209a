/*
 * Resolves the pickup list's objects by finding the rig by name on each call and following a path
 * below it; nothing is cached, and a missing rig gives null.
 */
#include "game/player/PickupListPaths.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
Transform* InRig(std::string_view path) {
    GameObject* rig = GameObject::Find(PickupListPaths::kRig);
    return rig ? rig->transform()->Find(path) : nullptr;
}
GameObject* ObjectOf(Transform* t) {
    return t ? t->gameObject() : nullptr;
}
}  // namespace

namespace PickupListPaths {
GameObject* ListRoot() {
    return ObjectOf(InRig(kList));
}
GameObject* ButtonSample() {
    return ObjectOf(InRig(kButtonSample));
}
Transform* Content() {
    return InRig(kContent);
}
Transform* ScrollContent(GameObject* listRoot) {
    // Inactive children are searched too, and listRoot must not be null, since it is dereferenced
    // at once.
    auto* scroll = listRoot->GetComponentInChildren<ScrollRect>(true);
    return scroll && scroll->viewport ? scroll->viewport->Find("Content") : nullptr;
}
}  // namespace PickupListPaths
