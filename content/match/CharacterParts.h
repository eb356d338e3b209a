#pragma once
// Pieces shared by the player and the bot templates.
#include <string>

class GameObject;
class Transform;

namespace CharacterParts {
// Sets tag and layer on the rig and on every object below it.
void TagTree(GameObject* root, const std::string& tag, int layer);
// The first object named `name` below root (depth first), or null.
Transform* FindDeep(Transform* root, const std::string& name);
}  // namespace CharacterParts
