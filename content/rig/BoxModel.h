#pragma once
// Box models: the shape every procedural character, outfit piece and weapon is drawn with.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class GameObject;
class Transform;

// A child object drawing a box of `size` centred at `center` in the parent's frame, on the
// parent's layer.
GameObject* AddBoxModel(std::string name, Transform* parent, const Vector3& center,
                        const Vector3& size, const MaterialPtr& material);
