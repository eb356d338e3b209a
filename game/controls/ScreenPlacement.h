#pragma once
// ScreenPlacement: a transform's world position where UI objects keep theirs, in screen
// pixels (x, y up from the bottom left; z in canvas units), read and set through the
// rectangle's anchored position. Plain transforms use their own world position.
#include "engine/core/Math.h"

class Transform;

namespace ScreenPlacement {
// The pivot's position in screen pixels (a plain transform: its world position).
Vector3 Position(const Transform& t);
// Moves t so that Position(t) becomes p.
void SetPosition(Transform& t, const Vector3& p);
// p with x and y clamped into t's root canvas rectangle (the screen); p unchanged for a
// plain transform.
Vector3 ClampToCanvas(const Transform& t, const Vector3& p);
}  // namespace ScreenPlacement
