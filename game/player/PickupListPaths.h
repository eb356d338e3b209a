#pragma once
// Where the HUD's pickup list lives, for everything that lists itself there (weapons and
// loot). The list and its template are inactive under the active HUD rig, so they are
// reached from the rig by a transform path (which also finds inactive children).
class GameObject;
class Transform;

namespace PickupListPaths {
inline constexpr const char* kRig = "CF2-FPP-Rig";
// Below the rig.
inline constexpr const char* kList = "CF2-Canvas/PickUP-Items-List";
inline constexpr const char* kContent = "CF2-Canvas/PickUP-Items-List/Viewport/Content";
inline constexpr const char* kButtonSample =
    "CF2-Canvas/PickUP-Items-List/Viewport/Content/ButtonSample";

// "CF2-FPP-Rig/CF2-Canvas/PickUP-Items-List"; null when there is no rig or no list.
GameObject* ListRoot();
// ".../PickUP-Items-List/Viewport/Content/ButtonSample"
GameObject* ButtonSample();
// ".../PickUP-Items-List/Viewport/Content"
Transform* Content();
// The "Content" object under the scroll view's viewport in `listRoot`; null without one.
Transform* ScrollContent(GameObject* listRoot);
}  // namespace PickupListPaths
