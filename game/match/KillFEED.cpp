/*
 * Fills one feed row with two names and an icon chosen by weapon id, and starts the row's timed
 * removal from Start.
 */
#include "game/match/KillFEED.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void KillFEED::Start() {
    StartSequence(deleteThis());
}

void KillFEED::set(const std::string& N1, int id, const std::string& N2) {
    if (name1) name1->text = N1;
    if (name2) name2->text = N2;
    if (!Gun) return;
    // Tested before the range check, so the zone id keeps its own icon even if GunSprite holds
    // more than a hundred entries.
    if (id == kZoneWeaponId) {
        Gun->sprite = ZoneICON;
    } else if (id >= 0 && id < (int)GunSprite.size()) {
        Gun->sprite = GunSprite[id];
    } else {
        // No such weapon in this game; show the row without an icon.
        Debug::LogWarning("Kill feed: no icon for weapon id " + std::to_string(id));
        Gun->sprite = nullptr;
    }
}

Sequence KillFEED::deleteThis() {
    co_await WaitRealtime(4.f);
    Destroy(gameObject());
}
