/*
 * Two recursive walks over a transform tree, one marking objects and one searching by name.
 */
#include "content/match/CharacterParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace CharacterParts {
// Replaces any tag or layer set lower down; root must not be null.
void TagTree(GameObject* root, const std::string& tag, int layer) {
    root->tag = tag;
    root->layer = layer;
    Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) TagTree(t->GetChild(i)->gameObject(), tag, layer);
}
// Root's own name is not tested.
Transform* FindDeep(Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* c = root->GetChild(i);
        if (c->gameObject()->name == name) return c;
        if (Transform* found = FindDeep(c, name)) return found;
    }
    return nullptr;
}
}  // namespace CharacterParts
