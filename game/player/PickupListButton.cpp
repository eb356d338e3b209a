/*
 * Adds entries to a list by cloning a template button and removes them again, showing the list's
 * root with each entry added and hiding it once no other active entry is left.
 */
#include "game/player/PickupListButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace PickupListButton {

GameObject* Add(GameObject* listRoot, GameObject* sample, Transform* content,
                std::shared_ptr<Sprite> icon, std::function<void()> onClick) {
    // Without a template or a parent nothing is cloned, and the list keeps its current visibility.
    if (!sample || !content) return nullptr;
    GameObject* clone = Instantiate(sample, content);
    clone->transform()->SetLocalScale(sample->transform()->localScale());
    clone->SetActive(true);
    if (Image* image = clone->GetComponent<Image>()) image->sprite = std::move(icon);
    if (Button* b = clone->GetComponent<Button>()) b->onClick.AddListener(std::move(onClick));
    if (listRoot) listRoot->SetActive(true);
    return clone;
}

void Remove(GameObject* button, Transform* content, GameObject* listRoot) {
    if (button) Destroy(button);
    if (!content || !listRoot) return;
    // A destroyed button stays a child until the end of the frame, so it is still counted.
    const int stillCounted = button ? 1 : 0;
    int active = 0;
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->gameObject()->activeSelf()) ++active;
    // With two active buttons, one of them being destroyed, 2 <= 1 fails and the list stays; with
    // one, 1 <= 1 hides it.
    if (active <= stillCounted) listRoot->SetActive(false);
}

}  // namespace PickupListButton
