/*
 * Turns the zone's state into MatchEvent records and passes them to MatchEvents::Publish. The four
 * functions share one pattern: return at once when nothing listens, fill the fields that suit the
 * event type, then move the event out. They keep no state of their own and leave the zone
 * unchanged.
 */
#include "game/zone/ZoneEvents.h"

#include "engine/ui/RectTransform.h"
#include "game/match/MapController.h"
#include "game/match/MatchEvents.h"
#include "game/zone/Zone.h"

namespace ZoneEvents {
void Plan(const Zone& zone) {
    if (!MatchEvents::HasListeners()) return;
    MatchEvent e;
    e.type = MatchEventType::ZonePlan;
    e.dia = zone.Dia;
    if (zone.Map) {
        for (const Ref<RectTransform>& c : zone.Map->RedZones) {
            // An empty ref adds no circle, so an index into circles need not match the same index
            // in RedZones.
            if (!c) continue;
            const Vector3 p = c->localPosition();
            e.circles.push_back({p.x, p.y, c->sizeDelta.x});
        }
    }
    MatchEvents::Publish(std::move(e));
}

void ShrinkStarted(const Zone& zone, float from, float to) {
    if (!MatchEvents::HasListeners()) return;
    MatchEvent e;
    e.type = MatchEventType::ZoneShrink;
    e.stage = zone.CZone;
    e.from = from;
    e.to = to;
    e.center = {zone.Pos2.x, zone.Pos2.y};
    MatchEvents::Publish(std::move(e));
}

void StageReached(const Zone& zone) {
    if (!MatchEvents::HasListeners()) return;
    MatchEvent e;
    e.type = MatchEventType::ZoneStage;
    e.stage = zone.CZone;
    e.dia = zone.Dia;
    e.next = zone.SEC;
    MatchEvents::Publish(std::move(e));
}

void PlayerCrossed(bool inside) {
    if (!MatchEvents::HasListeners()) return;
    MatchEvent e;
    e.type = MatchEventType::PlayerZone;
    e.inside = inside;
    MatchEvents::Publish(std::move(e));
}
}  // namespace ZoneEvents
