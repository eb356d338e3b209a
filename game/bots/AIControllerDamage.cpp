// Hits, zone damage, the death sequence and the loot box.
#include <algorithm>
#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/AIController.h"
#include "game/bots/BotTuning.h"
#include "game/loot/PickableAmmo.h"
#include "game/loot/PickableItem.h"
#include "game/match/GameController.h"
#include "game/match/Killer.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/SlopeController.h"

using namespace BotTuning;

namespace {
const char* const kZoneName = "ZONE";

// Puts a copy of an item template into the box at its origin, hidden inside it. The box
// already lies on the ground, so the item does not look for ground of its own.
void PutInBox(const LootPickup* item, Transform* box) {
    GameObject* copy = Instantiate(item->gameObject(), box);
    copy->transform()->SetLocalPosition(Vector3(0));
    Renderer* shown = copy->GetComponentInChildren<Renderer>();
    if (!shown) shown = box->gameObject()->GetComponentInParent<Renderer>();
    if (shown) shown->SetEnabled(false);
    if (LootPickup* pickup = copy->GetComponent<LootPickup>()) pickup->ground = true;
}

// The template for a worn kind; none for kinds the list does not hold (-1 is nothing worn).
PickableItem* OfKind(int kind, std::initializer_list<PickableItem*> templates) {
    return kind >= 0 && kind < (int)templates.size() ? templates.begin()[kind] : nullptr;
}
}  // namespace

void AIController::TakeDamage(Vector3 location, Vector3, float damage, std::string name,
                              int weaponID) {
    const float d = Vec3::Distance(transform()->position(), location);
    Killer_WEPAON_ID = weaponID;
    KillerName = std::move(name);
    target = location;
    HEALTH -= damage;
    PublishDamage(damage);
    if (d > shootDistance) shootDistance = d;
    if (!action) Note("alerted by a hit");
    action = true;
    // Two independent draws: now and then both sounds play on the same hit.
    if (Random::Range(0, kPainDraws) == 1) PlayAtHead(painClip1, kPainVolume);
    if (Random::Range(0, kPainDraws) == 3) PlayAtHead(painClip2, kPainVolume);

    if (HEALTH >= 0 || Dying()) return;
    // A sleeping bot shot dead wakes to die: left asleep it would block the win for good.
    if (Ai && !Ai->enabled()) Wake(true, "hit");
    BeginDeath(kDiedByHit);
    DropWeaponAsPickup();
    if (controller) controller->EnemyDie();
}

void AIController::ZoneDamage(float damage, Vector3 pos, float Dia) {
    KillerName = kZoneName;
    Killer_WEPAON_ID = kZoneWeaponId;
    HEALTH -= damage;
    PublishDamage(damage);
    // Marked inside but found outside: the zone wakes the bot, however far the player is.
    if (inZone) {
        if (!EnableEnemy) {
            Wake(true, "zone");
        } else {
            if (Ai) Ai->SetEnabled(true);
            if (anim) anim->SetEnabled(true);
            if (slop) slop->SetEnabled(true);
        }
    }
    HeadBackIntoZone(pos, Dia);

    if (HEALTH >= 0 || Dying()) return;
    BeginDeath(kDiedInZone);
    PublishDeath("zone", -1, 0);
}

void AIController::HeadBackIntoZone(const Vector3& pos, float Dia) {
    const bool nearDestination =
        Ai && Vec3::Distance(transform()->position(), Ai->destination()) <= kZoneReturnNear;
    if (!nearDestination && !inZone) return;
    // The last stages' diameter less 5 m can reach 0 or below: search at least 1 m around.
    const float radius = std::max(Dia * 0.5f, kZoneSampleMin);
    const Vector3 p = pos + radius * Random::insideUnitSphere();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, hit, radius, kWalkableArea)) return;  // next tick tries again
    if (Ai) Ai->SetDestination(hit.position);
    target = hit.position;
    if (inZone) Note("zone return");
    inZone = false;
}

bool AIController::Dying() const {
    return deathMark_ != 0 || (anim && anim->GetInteger("die") != 0);
}

void AIController::BeginDeath(int how) {
    deathMark_ = how;
    if (anim) {
        anim->SetLayerWeight(kUpperBodyLayer, 0);
        anim->SetLayerWeight(kWeaponLayer, 0);
        anim->SetInteger("die", how);
    }
    Note("died");
    StartSequence(die());
    PlayAtHead(DyingClip, 1.f);
}

void AIController::PlayAtHead(const AudioClipPtr& clip, float volume) const {
    if (!clip) return;
    AudioSource::PlayClipAtPoint(clip, head ? head->position() : transform()->position(), volume);
}

// A bot without a usable weapon drops nothing: whatever it holds goes with its body.
void AIController::DropWeaponAsPickup() {
    if (!wepaon) {
        PublishDeath("hit", -1, 0);
        return;
    }
    wepaon->transform()->SetParent(nullptr);
    wepaon->SetEnabled(true);
    // A reserve of -1 marks a bot that has given up on ammunition; the player's reload
    // and refills need a count.
    wepaon->totalBullets = std::max(0, (int)bullets);
    wepaon->DropAI();
    PublishDeath("hit", wepaon->WeaponID, wepaon->totalBullets);
}

// Called once the body's capsule is off: a weapon body starting inside the kinematic capsule
// can be pushed through the terrain. It falls level and without tumbling, for a thin box
// turning onto its edge can sink through the heightfield as well.
void AIController::DropWeaponUnderPhysics() {
    if (!wepaon) return;
    wepaon->transform()->SetParent(nullptr);
    // The collider was off while the bot carried it; without it the weapon falls forever.
    if (wepaon->col) wepaon->col->SetEnabled(true);
    const Vector3 e = wepaon->transform()->eulerAngles();
    wepaon->transform()->SetEulerAngles({0, e.y, 0});
    Rigidbody* body = wepaon->GetComponent<Rigidbody>();
    if (!body) body = wepaon->gameObject()->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
}

void AIController::PublishDamage(float damage) const {
    MatchEvents::Publish({.type = MatchEventType::BotDamage,
                          .name = gameObject()->name,
                          .weapon = Killer_WEPAON_ID,
                          .amount = damage,
                          .health = HEALTH,
                          .attacker = KillerName});
}

void AIController::PublishDeath(const char* cause, int dropped, int droppedBullets) const {
    MatchEvents::Publish({.type = MatchEventType::BotDeath,
                          .pos = transform()->position(),
                          .name = gameObject()->name,
                          .weapon = Killer_WEPAON_ID,
                          .attacker = KillerName,
                          .cause = cause,
                          .dropped = dropped,
                          .bullets = droppedBullets});
}

// A bot shot in the frame it was released dies before its setup has looked the match up; left
// in the match list it would hold a place from the next bot for good.
void AIController::ReadSavedName() {
    if (savedNameRead_ || !playerData) return;
    savedName_ = playerData->loadName();
    savedNameRead_ = true;
}

bool AIController::KilledByPlayer() const {
    return savedNameRead_ && KillerName == savedName_;
}

Sequence AIController::die() {
    FindMatch();
    if (controller) {
        std::erase_if(controller->enemy,
                      [this](const Ref<AIController>& bot) { return bot.get() == this; });
    }
    if (AimIk) AimIk->SetEnabled(false);
    if (rig) rig->SetKinematic(true);
    ReadSavedName();

    co_await Wait(kFeedDelay);
    if (Killer* feed = FindObjectOfType<Killer>())
        feed->addFeed(KillerName, gameObject()->name, Killer_WEPAON_ID);
    if (CapsuleCollider* body = GetComponentInChildren<CapsuleCollider>()) body->SetEnabled(false);
    if (deathMark_ == kDiedInZone) DropWeaponUnderPhysics();
    if (controller && KilledByPlayer()) controller->addCoin(coin);

    co_await Wait(kBoxDelay);
    DropLoot();
    if (ownDot) Destroy(ownDot->gameObject());
    Destroy(gameObject());
}

PickableItem* AIController::HelmetLoot() const {
    const ClothManager* outfit = GetComponentInChildren<ClothManager>();
    return outfit ? OfKind(outfit->HELMET, {helmet1.get(), helmet2.get(), helmet3.get()}) : nullptr;
}

// bag3 is never dropped: the best bag stays with the bot.
PickableItem* AIController::BagLoot() const {
    const ClothManager* outfit = GetComponentInChildren<ClothManager>();
    return outfit ? OfKind(outfit->Bag, {bag1.get(), bag2.get()}) : nullptr;
}

PickableAmmo* AIController::AmmoLoot() const {
    if (!wepaon || bullets <= 0) return nullptr;
    switch (wepaon->bulletType) {
        case Ammo_45:
            return am45.get();
        case Ammo_556:
            return am556.get();
        case Ammo_762:
            return am762.get();
        case Ammo_12Guage:
            return an12G.get();
        case Ammo_9:
            return am9.get();
    }
    return nullptr;
}

void AIController::DropLoot() {
    if (!DropBox) {
        Debug::LogWarning("AIController: " + gameObject()->name + " has no loot box template");
        return;
    }
    GameObject* box = Instantiate(DropBox.get(), transform()->position() + Vector3(0, kBoxLift, 0),
                                  Quat::identity);
    box->SetActive(true);  // lands on the ground below
    MatchEvent e{.type = MatchEventType::LootBox,
                 .pos = box->transform()->position(),
                 .name = gameObject()->name};
    const LootPickup* loot[] = {HelmetLoot(), BagLoot(), AmmoLoot()};
    for (const LootPickup* item : loot) {
        if (!item) continue;
        PutInBox(item, box->transform());
        e.items.push_back(item->gameObject()->name);
    }
    MatchEvents::Publish(std::move(e));
}
