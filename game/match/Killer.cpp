/*
 * Turns a death into a visible feed row by copying the template, filling the copy and showing it
 * last in the container, then publishes the matching Kill event.
 */
#include "game/match/Killer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/match/KillFEED.h"
#include "game/match/MatchEvents.h"

void Killer::addFeed(const std::string& name1, const std::string& name2, int weaponID) {
    if (!KillFeed) {
        Debug::LogWarning("Kill feed: no row template");
        return;
    }
    Transform* container = KillFeed->transform()->parent();
    GameObject* row = Instantiate(KillFeed.get(), container);
    if (KillFEED* feed = row->GetComponentInChildren<KillFEED>(true))
        feed->set(name1, weaponID, name2);
    // Activated only after set has run, so the row does not appear with the template's texts.
    row->SetActive(true);
    row->transform()->SetParent(container, false);
    row->transform()->SetAsLastSibling();

    MatchEvents::Publish(
        {.type = MatchEventType::Kill, .name = name1, .victim = name2, .weapon = weaponID});
}
