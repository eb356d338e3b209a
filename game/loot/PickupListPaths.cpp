/*
 * Resolves fixed object paths under the HUD rig. Nothing is cached, so each call searches by name
 * again and callers keep the result. The strings must match the scene's object names exactly, or
 * the result is null.
 */
#include "game/loot/PickupListPaths.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
Transform* InRig(std::string_view path) {
    GameObject* rig = GameObject::Find("CF2-FPP-Rig");
    return rig ? rig->transform()->Find(path) : nullptr;
}
// Passes null through, so a missing rig or child reaches the caller as null.
GameObject* ObjectOf(Transform* t) {
    return t ? t->gameObject() : nullptr;
}
}  // namespace

namespace PickupListPaths {
GameObject* ListRoot() {
    return ObjectOf(InRig("CF2-Canvas/PickUP-Items-List"));
}
GameObject* ButtonSample() {
    return ObjectOf(InRig("CF2-Canvas/PickUP-Items-List/Viewport/Content/ButtonSample"));
}
Transform* Content() {
    return InRig("CF2-Canvas/PickUP-Items-List/Viewport/Content");
}
}  // namespace PickupListPaths
