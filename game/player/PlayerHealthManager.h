#pragma once
// PlayerHealthManager: everything that keeps the player alive and supplied. Health and the
// helmet's protection, damage from bots and from the zone, death, aid kits and the healing
// animation, and the ammunition stock by kind that it feeds into the weapon in hand. It
// keeps the HUD's health bar, aid-kit counter and five ammunition counters up to date.
// The match reads Health to detect the loss; loot calls addAmmo and addAIdkit and sets
// ExtraHelth.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/GenericBehaviour.h"
#include "game/player/WeaponTypes.h"

class Animator;
class AudioSource;
class ClothManager;
class GameObject;
class Slider;
class Text;
class WeaponHand;

class PlayerHealthManager : public GenericBehaviour {
    ZF_COMPONENT(PlayerHealthManager)
  public:
    PlayerHealthManager() : GenericBehaviour("PlayerHealthManager") {}

    // Alive while 0 or more; healing stops at kMaxHealth.
    float Health = 100.f;
    // Protection left in the worn helmet; 0 or less: none.
    float ExtraHelth = 0.f;
    AudioClipPtr painClip1, painClip2, painClip3;
    AudioClipPtr DyingClip;
    AudioClipPtr DestroyHelment;
    AudioClipPtr Medcian;  // plays while healing
    Ref<Slider> healthBar;
    // Found at kAidkitTextPath when the component starts, if left unset.
    Ref<Text> AidkitCountText;
    // Health one aid kit restores.
    int AidKitPower = 90;
    Ref<Text> Ammo_9Text, Ammo_45Text, Ammo_556Text, Ammo_762Text, Ammo_12GuageText;
    // The death sequence has run.
    bool KILLED = false;
    int Aidkits = 0;
    // Found among the children when the component starts.
    Ref<Animator> playerAnim;
    Ref<AudioSource> audio;
    Ref<WeaponHand> weapons;
    // Slot in hand when healing began, taken back afterwards.
    int weapaonID = 0;
    // The ammunition stock, one counter per BulletType.
    int Ammo_9 = 0, Ammo_45 = 0, Ammo_556 = 0, Ammo_762 = 0, Ammo_12Guage = 0;
    // Found among the children when the component starts; its Bag sets the limits.
    Ref<ClothManager> CM;
    // A healing animation plays and the weapon is put away.
    bool addingMedkit = false;
    // Frame counter 0..9 of the refill check.
    int tm = 0;
    // Every hit first resets Health to kMaxHealth.
    bool TestMode = false;
    // The last damage source: its name ("ZONE" for the zone) and weapon id (100: the zone).
    std::string KillerName = "";
    int Killer_WEPAON_ID = 0;

    static constexpr float kMaxHealth = 100.f;
    static constexpr float kHealingFrom = 80.f;  // healing starts at this health or less
    static constexpr int kRefillEvery = 10;      // frames
    static constexpr int kFrameRate = 300;       // asked of the app every frame
    static constexpr float kVoiceVolume = 2.f;
    static constexpr const char* kAidkitTextPath =
        "CF2-FPP-Rig/CF2-Canvas/CF2-Panel/AidButton/HealthText";

    void Start() override;
    void Update() override;
    // The healing animation's "addHealth" event.
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;

    // A bot's bullet hit the player; enimy is the attacking bot (its name goes to the kill
    // feed), weaponID its weapon. location and direction are not used.
    void TakeDamage(Vector3 location, Vector3 direction, float damage, GameObject* enimy,
                    int weaponID);
    // Damage for standing outside the safe zone: the helmet does not absorb it.
    void TakeZoneDamage(float damage);
    // An ammunition pickup: stored only while a bag is worn, up to the bag's limits.
    void addAmmo(BulletType btype, int size);
    // An aid-kit pickup: at most 5 without a bag, 10 with one.
    void addAIdkit();
    // Applies one aid kit (the healing animation calls it once, at the kit's effect point).
    void addHealth();
    // Moves stock into the weapon in hand when its reserve is empty.
    void fillAmmoToGun();
    // Writes the five stock counters into their texts.
    void UpdateText();

    // The stock counter of a kind.
    int& Stock(BulletType btype);
    // Most bullets of a kind carried with a bag of `bagLevel` (0 and up).
    static int StockLimit(BulletType btype, int bagLevel);
    // Bullets moved into an empty weapon at once.
    static int RefillSize(BulletType btype);
    // Level of the worn bag; -1 without a bag.
    int BagLevel() const;

  private:
    void Die();
    void AddToKillFeed(const std::string& killer, const std::string& victim, int weaponID);
    void PlayVoice(const AudioClipPtr& clip);
    void ShowHealth();
    void PublishDamage(float damage, std::string source);
    void UpdateHealing();
    bool InHealingState() const;
};
