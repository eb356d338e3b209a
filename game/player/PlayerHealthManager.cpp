/*
 * Runs the player's health, healing and ammunition from Update, an animation message and calls
 * from outside. The aid-kit button only triggers an animation: the kit is spent when that
 * animation's message reaches addHealth, while UpdateHealing watches the animator state to put the
 * weapon away and take it back. Both damage paths publish an event and can lead to Die, which
 * KILLED keeps from running twice. Ammunition is stored by kind under limits set by the bag, and
 * Update moves it into an empty weapon. Start has to run first, because it finds the components
 * the rest works with.
 */
#include "game/player/PlayerHealthManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/match/Killer.h"
#include "game/match/MatchEvents.h"
#include "game/match/SaturatingInt.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/ClothManager.h"
#include "game/player/MoveBehaviour.h"
#include "game/player/WeaponHand.h"

namespace {
// addAmmo walks this table to clamp the counters, so a kind left out of it would escape its limit.
constexpr BulletType kAllKinds[] = {BulletType::Ammo_9, BulletType::Ammo_45, BulletType::Ammo_556,
                                    BulletType::Ammo_762, BulletType::Ammo_12Guage};

void WriteCount(Text* text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void PlayerHealthManager::Start() {
    // A text assigned in the scene takes precedence over the lookup by path.
    if (!AidkitCountText) {
        if (GameObject* g = GameObject::Find(kAidkitTextPath))
            AidkitCountText = g->GetComponentInChildren<Text>();
    }
    ShowHealth();
    playerAnim = GetComponentInChildren<Animator>();
    audio = GetComponentInChildren<AudioSource>();
    weapons = GetComponentInChildren<WeaponHand>();
    CM = GetComponentInChildren<ClothManager>();
    UpdateText();
}

void PlayerHealthManager::Update() {
    Application::SetTargetFrameRate(kFrameRate);
    WriteCount(AidkitCountText.get(), Aidkits);
    UpdateHealing();

    // The refill check runs on one frame in ten, when tm is 0, and needs a weapon in hand (slot 0
    // is empty hands) and a worn bag, whose levels start at 0.
    if (tm == 0 && weapons && weapons->activeWeapon >= 1 && BagLevel() >= 0) fillAmmoToGun();
    tm = (tm + 1) % kRefillEvery;
}

bool PlayerHealthManager::InHealingState() const {
    return playerAnim && playerAnim->GetCurrentAnimatorStateInfo(0).IsName("Healing");
}

// The weapon stays put away for exactly as long as the "Healing" state is current.
void PlayerHealthManager::UpdateHealing() {
    // Sampled once, so a trigger set below is not taken for healing before a later frame.
    const bool healing = InHealingState();
    if (VirtualInput::GetButtonDown("Aidkit") && Aidkits >= 1 && Health <= kHealingFrom &&
        playerAnim && !healing) {
        if (audio) {
            audio->clip = Medcian;
            audio->Play();
        }
        playerAnim->SetTrigger("heal");
    }
    // Start of healing: slot 0 is selected while the weapon component is still enabled, and the
    // slot that was in hand is kept for the way back.
    if (healing && !addingMedkit) {
        addingMedkit = true;
        if (weapons) {
            weapaonID = weapons->SelectWeapon(0);
            weapons->SetEnabled(false);
        }
    }
    // End of healing: the weapon component is enabled again before the remembered slot is
    // selected. Clearing addingMedkit makes this run once per healing.
    if (addingMedkit && !healing) {
        if (weapons) weapons->SetEnabled(true);
        if (audio) audio->Stop();
        addingMedkit = false;
        if (weapons) weapons->SelectWeapon(weapaonID);
    }
}

bool PlayerHealthManager::HandleMessage(std::string_view name, const MessageArg&) {
    if (name != "addHealth") return false;
    addHealth();
    return true;
}

void PlayerHealthManager::addHealth() {
    // A dead player is not brought back, and a kit is never spent twice.
    if (KILLED || Aidkits < 1) return;
    Aidkits -= 1;
    // The event reports the health really gained: at 80 with a kit of 90, min(170, 100) gives 100,
    // so the amount is 20.
    const float before = Health;
    Health = std::min(Health + (float)AidKitPower, kMaxHealth);
    ShowHealth();
    MatchEvent e;
    e.type = MatchEventType::PlayerHeal;
    e.amount = Health - before;
    e.health = Health;
    MatchEvents::Publish(std::move(e));
}

int PlayerHealthManager::BagLevel() const {
    return CM ? CM->Bag : -1;
}

void PlayerHealthManager::addAIdkit() {
    const int limit = BagLevel() >= 0 ? 10 : 5;
    // A count already above the limit is kept and only stops growing: with 8 kits and a limit of 5
    // nothing is added or taken.
    if (Aidkits < limit) Aidkits += 1;
}

// Returns a reference, so callers change the counter in place. A value outside the enum ends up at
// the last counter.
int& PlayerHealthManager::Stock(BulletType btype) {
    switch (btype) {
        case BulletType::Ammo_9:
            return Ammo_9;
        case BulletType::Ammo_45:
            return Ammo_45;
        case BulletType::Ammo_556:
            return Ammo_556;
        case BulletType::Ammo_762:
            return Ammo_762;
        case BulletType::Ammo_12Guage:
            break;
    }
    return Ammo_12Guage;
}

int PlayerHealthManager::StockLimit(BulletType btype, int bagLevel) {
    // Bullets per bag level, indexed by BulletType.
    constexpr int kPerLevel[] = {30, 50, 50, 30, 20};
    // A kind outside the table gets a limit of 0 instead of an out-of-range read.
    const int perLevel = btype >= 0 && btype < 5 ? kPerLevel[btype] : 0;
    // Level 0 already carries one share: an entry of 30 gives 30 at level 0 and 30 * (2 + 1) = 90
    // at level 2.
    return SaturatingMul(perLevel, SaturatingAdd(std::max(bagLevel, 0), 1));
}

int PlayerHealthManager::RefillSize(BulletType btype) {
    return btype == BulletType::Ammo_12Guage ? 10 : 60;
}

void PlayerHealthManager::addAmmo(BulletType btype, int size) {
    const int bag = BagLevel();
    if (bag >= 0) {
        // The pickup is added before the clamp, so the excess is lost: 50 in stock plus 30 with a
        // limit of 60 leaves 60. The other kinds are clamped as well, which trims them if the
        // bag's level has gone down.
        int& stock = Stock(btype);
        stock = SaturatingAdd(stock, size);
        for (BulletType kind : kAllKinds)
            Stock(kind) = std::clamp(Stock(kind), 0, StockLimit(kind, bag));
    }
    UpdateText();
}

void PlayerHealthManager::fillAmmoToGun() {
    if (!weapons || weapons->GetBullets() != 0) return;
    const BulletType kind = weapons->getCurrentBulletType();
    int& stock = Stock(kind);
    const int n = RefillSize(kind);
    // A stock no larger than the batch is handed over whole: with a batch of 60, a stock of 45
    // fills 45 and leaves 0, while 100 fills 60 and leaves 40.
    if (stock <= n) {
        weapons->FillBullets(std::max(stock, 0));
        stock = 0;
    } else {
        weapons->FillBullets(n);
        stock -= n;
    }
    UpdateText();
}

void PlayerHealthManager::UpdateText() {
    WriteCount(Ammo_9Text.get(), Ammo_9);
    WriteCount(Ammo_45Text.get(), Ammo_45);
    WriteCount(Ammo_556Text.get(), Ammo_556);
    WriteCount(Ammo_762Text.get(), Ammo_762);
    WriteCount(Ammo_12GuageText.get(), Ammo_12Guage);
}

void PlayerHealthManager::ShowHealth() {
    if (healthBar) healthBar->SetValue(Health);
}

void PlayerHealthManager::PlayVoice(const AudioClipPtr& clip) {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform()->position(), kVoiceVolume);
}

// Called after the hit has been applied, so the event pairs the damage with the health and helmet
// protection that remain.
void PlayerHealthManager::PublishDamage(float damage, std::string source) {
    MatchEvent e;
    e.type = MatchEventType::PlayerDamage;
    e.amount = damage;
    e.health = Health;
    e.extra = ExtraHelth;
    e.source = std::move(source);
    MatchEvents::Publish(std::move(e));
}

void PlayerHealthManager::TakeDamage(Vector3, Vector3, float damage, GameObject* enimy,
                                     int weaponID) {
    // NaN would keep Health from ever reading below 0: the match could never be lost.
    if (!std::isfinite(damage)) {
        Debug::LogWarning("Player hit with damage that is not a number; hit ignored");
        return;
    }
    // Stored before the hit is applied, because Die copies both values into the death event.
    KillerName = enimy ? enimy->name : std::string();
    Killer_WEPAON_ID = weaponID;
    // The reset comes before the hit, so damage does not add up over several hits, but a single
    // hit above 100 without a helmet still kills.
    if (TestMode) Health = kMaxHealth;

    // A helmet takes the whole hit, however little protection it has left.
    if (ExtraHelth > 0.f) {
        // The excess is not passed on: 10 of protection and a hit of 40 leave -30 here and Health
        // unchanged. The next hit reads -30 as no helmet.
        ExtraHelth -= damage;
        if (ExtraHelth <= 0.f) {
            if (CM) CM->RemoveHelmet();
            if (audio) {
                audio->clip = DestroyHelment;
                audio->Play();
            }
        }
    } else {
        Health -= damage;
    }
    PublishDamage(damage, KillerName);

    // Only the values 1 to 3 have a pain clip; the others leave the hit silent.
    switch (Random::Range(0, 5)) {
        case 1:
            PlayVoice(painClip1);
            break;
        case 2:
            PlayVoice(painClip2);
            break;
        case 3:
            PlayVoice(painClip3);
            break;
        default:
            break;
    }

    // Health of exactly 0 still counts as alive.
    if (Health < 0.f && !KILLED) {
        Die();
        AddToKillFeed(KillerName, PlayerPrefs::GetString("NAME"), Killer_WEPAON_ID);
    }
    ShowHealth();
}

void PlayerHealthManager::TakeZoneDamage(float damage) {
    if (!std::isfinite(damage)) {
        Debug::LogWarning("Zone damage that is not a number; ignored");
        return;
    }
    Health -= damage;
    KillerName = "ZONE";
    Killer_WEPAON_ID = kZoneWeaponId;
    PublishDamage(damage, "zone");
    PlayVoice(painClip1);
    if (Health < 0.f && !KILLED) {
        // A zone death names the player's object, not the saved player name.
        AddToKillFeed("ZONE", gameObject()->name, kZoneWeaponId);
        Die();
    }
    ShowHealth();
}

void PlayerHealthManager::Die() {
    // The death animation and the weapon drop come first, while the components they use are still
    // enabled.
    if (behaviourManager)
        if (Animator* anim = behaviourManager->GetAnim()) anim->SetBool("Die", true);
    if (weapons) weapons->dropWeapon();
    PlayVoice(DyingClip);

    // Shooting and moving stop first, then the other behaviours (aiming, cover), the
    // behaviour manager and this component.
    if (weapons) weapons->SetEnabled(false);
    if (auto* move = GetComponentInChildren<MoveBehaviour>()) move->SetEnabled(false);
    // This component is a GenericBehaviour too, so the loop leaves it out and it is disabled
    // separately afterwards.
    for (GenericBehaviour* b : gameObject()->GetComponentsInChildren<GenericBehaviour>())
        if (b != this) b->SetEnabled(false);
    if (auto* manager = GetComponentInChildren<BasicBehaviour>()) manager->SetEnabled(false);
    SetEnabled(false);
    // Disabling the component does not stop direct calls to TakeDamage or TakeZoneDamage, so this
    // flag is what prevents a second death.
    KILLED = true;

    MatchEvent e;
    e.type = MatchEventType::PlayerDeath;
    e.name = KillerName;
    e.weapon = Killer_WEPAON_ID;
    MatchEvents::Publish(std::move(e));
}

void PlayerHealthManager::AddToKillFeed(const std::string& killer, const std::string& victim,
                                        int weaponID) {
    if (Killer* feed = FindObjectOfType<Killer>()) feed->addFeed(killer, victim, weaponID);
}
