#pragma once
// Where the HUD's pickup list lives. The list and its template are inactive under the
// active HUD rig, so they are reached from the rig by a transform path (which also finds
// inactive children).
class GameObject;
class Transform;

namespace PickupListPaths {
// "CF2-FPP-Rig/CF2-Canvas/PickUP-Items-List"; null when there is no rig or no list.
GameObject* ListRoot();
// ".../PickUP-Items-List/Viewport/Content/ButtonSample"
GameObject* ButtonSample();
// ".../PickUP-Items-List/Viewport/Content"
Transform* Content();
}  // namespace PickupListPaths
