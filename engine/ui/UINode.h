#pragma once
// A new UI rectangle: a child of parent on the UI layer, anchored at anchor (0..1 of the
// parent), its pivot at pivot, placed at pos with size (canvas pixels).
#include <string>

#include "engine/core/Math.h"

class RectTransform;
class Transform;

RectTransform* CreateUINode(const std::string& name, Transform* parent, Vector2 anchor,
                            Vector2 pivot, Vector2 pos, Vector2 size);
