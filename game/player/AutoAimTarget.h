#pragma once
// The auto-aim's choice of bot: among the bots in a box in front of the camera, the one
// nearest to the player.
#include <vector>

#include "engine/core/Math.h"

class Transform;

struct AutoAimBot {
    Vector3 position{0};
    float health = 0;
};

// Box in the camera's frame: -3 <= y <= 1, z > 0, -3 < x < 3 (metres).
bool InAutoAimBox(const Vector3& cameraLocal);
// Index into bots of the one to aim at, or -1. A bot takes part when it lies in the box,
// is at most maxDistance from the player and alive (health >= 0); only the first 10 such
// bots in list order are compared, and on equal distances the earlier one wins.
int PickAutoAimTarget(const Transform& camera, const Vector3& playerPosition,
                      const std::vector<AutoAimBot>& bots, float maxDistance);
