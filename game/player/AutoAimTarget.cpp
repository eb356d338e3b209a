/*
 * Picks the auto-aim's bot in one pass: the box test uses the bot's position in the camera's
 * frame, while the distance is measured from the player.
 */
#include "game/player/AutoAimTarget.h"

#include "engine/core/Transform.h"

namespace {
constexpr int kMaxCandidates = 10;
}

bool InAutoAimBox(const Vector3& p) {
    return p.y >= -3.f && p.y <= 1.f && p.z > 0.f && p.x > -3.f && p.x < 3.f;
}

int PickAutoAimTarget(const Transform& camera, const Vector3& playerPosition,
                      const std::vector<AutoAimBot>& bots, float maxDistance) {
    int best = -1;
    float bestDistance = 0.f;
    int candidates = 0;
    // The limit counts bots that pass the filter, not those looked at.
    for (int i = 0; i < (int)bots.size() && candidates < kMaxCandidates; ++i) {
        const AutoAimBot& bot = bots[i];
        const float d = Vec3::Distance(playerPosition, bot.position);
        if (!InAutoAimBox(camera.InverseTransformPoint(bot.position)) || d > maxDistance ||
            bot.health < 0.f)
            continue;
        ++candidates;
        // best < 0 admits the first candidate, since bestDistance means nothing until then.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
