#pragma once
// One entry of the HUD's pickup list: a clone of the list's template button that an item
// owns while the player is near it.
#include <functional>
#include <memory>

class GameObject;
class Sprite;
class Transform;

namespace PickupListButton {
// Clones `sample` under `content` with the template's scale, puts `icon` on the clone's
// button image, binds `onClick`, and shows `listRoot`. Returns the clone.
GameObject* Add(GameObject* listRoot, GameObject* sample, Transform* content,
                std::shared_ptr<Sprite> icon, std::function<void()> onClick);
// Destroys `button` (at the end of the frame) and hides `listRoot` when it was the last
// active button under `content`. Null arguments are skipped.
void Remove(GameObject* button, Transform* content, GameObject* listRoot);
}  // namespace PickupListButton
