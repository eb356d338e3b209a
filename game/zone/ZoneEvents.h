#pragma once
// The zone's match events: the plan after the shuffle, each shrink, each stage reached and
// the player's crossings of the edge.
class Zone;

namespace ZoneEvents {
void Plan(const Zone& zone);
void ShrinkStarted(const Zone& zone, float from, float to);
void StageReached(const Zone& zone);
void PlayerCrossed(bool inside);
}  // namespace ZoneEvents
