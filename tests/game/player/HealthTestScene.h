/*
 * Builds a complete player, HUD and kill feed inside a private Runtime, so that a test can hurt or
 * heal the player and then read back what changed. The constructor installs the engine systems
 * first, then the event subscription, the UI and the player, and ends with one frame so that the
 * components have started before the test acts. Damage goes in through Shoot, time advances
 * through the Run helpers, and results come out through the recording hand, the UI pointers and
 * the collected match events. The animator controller is shared between scenes, while everything
 * else belongs to one scene.
 */
#pragma once
// A small scene for the health tests: the player with its animator (a short "Healing"
// state that calls addHealth, the "Die" bool), voice, outfit, behaviour manager, movement,
// a weapon hand that records what is done to it and the health component; the kill feed,
// the HUD's health bar and counters, and the match events published.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/match/KillFEED.h"
#include "game/match/Killer.h"
#include "game/match/MatchEvents.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/ClothManager.h"
#include "game/player/MoveBehaviour.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/WeaponHand.h"
#include "support/TempDir.h"

// One weapon slot at a time, reduced to what the health component reads and changes.
class RecordingHand : public WeaponHand {
    ZF_COMPONENT(RecordingHand)
  public:
    RecordingHand() : WeaponHand("RecordingHand") {}
    // Works together with activeWeapon: GetBullets, FillBullets and dropWeapon treat the hand as
    // armed only when this is true and the active slot is above 0.
    bool holding = true;  // a weapon is in the active slot
    int reserve = 0;
    BulletType kind = BulletType::Ammo_556;
    std::vector<int> fills;    // every FillBullets count
    std::vector<int> selects;  // every SelectWeapon slot
    int drops = 0;             // weapons dropped

    void AddWeapon(InteractiveWeapon*) override {}
    int GetBullets() const override { return holding && activeWeapon > 0 ? reserve : 0; }
    // Every call is recorded, even with no weapon out, so a test can tell a call that had no
    // effect from one that never came. The count replaces the reserve rather than adding to it: 30
    // followed by 10 leaves 10.
    void FillBullets(int count) override {
        fills.push_back(count);
        if (holding && activeWeapon > 0) reserve = count;
    }
    BulletType getCurrentBulletType() const override { return kind; }
    // Switches whether or not a weapon is held and returns the slot that was active before. Going
    // from slot 2 to 0 returns 2, which a caller can pass back later to restore the weapon.
    int SelectWeapon(int slot) override {
        selects.push_back(slot);
        const int before = activeWeapon;
        activeWeapon = slot;
        return before;
    }
    // Clears both the flag and the slot, so a second call returns early and drops stays at 1. The
    // reserve keeps its number, but GetBullets reports 0 from then on.
    void dropWeapon() override {
        if (!holding || activeWeapon == 0) return;
        ++drops;
        holding = false;
        activeWeapon = 0;
    }
};

// Built on the first call and then handed to every scene in the process, so a test that altered it
// would affect the tests that run after it.
inline AnimatorControllerPtr HealthTestController() {
    static const AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<AnimatorController>("HealthTest");
        c->AddFloat("Speed");
        c->AddFloat("H");
        c->AddFloat("V");
        c->AddBool("Grounded", true);
        c->AddBool("Die");
        c->AddTrigger("heal");
        const int base = c->AddLayer("Base Layer");
        c->AddState(base, "Idle");
        // The event at 0.8 comes before the exit at 1, so addHealth is called before the state
        // returns to Idle. A test has to run past 0.8 of the state to see the healing.
        c->AddState(base, "Healing").Length(1).Loop(false).Event(0.8f, "addHealth");
        c->AddAnyStateTransition(base, "Healing").If("heal").Duration(0.f);
        c->AddTransition(base, "Healing", "Idle").ExitTime(1.f).Duration(0.f);
        c->AddState(base, "Die").Length(1).Loop(false);
        // No transition leads from this state back to Idle, so clearing the bool alone does not
        // bring the player back up.
        c->AddAnyStateTransition(base, "Die").If("Die").Duration(0.f);
        c->Validate();
        return AnimatorControllerPtr(c);
    }();
    return shared;
}

struct HealthTestScene {
    struct Options {
        bool hand = true;     // the player has a weapon hand
        bool holding = true;  // ... with a weapon in slot 2
        int bag = -1;         // bag level worn; -1 none
        float health = 100;   // when the component starts
    };

    // Declared before rt and therefore destroyed after it, so the preferences folder still exists
    // while the runtime shuts down.
    TempDir dir;
    Runtime rt;
    InputSystem* input = nullptr;
    GameObject* player = nullptr;
    Animator* anim = nullptr;
    AudioSource* voice = nullptr;
    ClothManager* cm = nullptr;
    BasicBehaviour* manager = nullptr;
    MoveBehaviour* move = nullptr;
    RecordingHand* hand = nullptr;
    PlayerHealthManager* health = nullptr;
    GameObject* bot = nullptr;  // an attacker
    Slider* bar = nullptr;
    Text* aidText = nullptr;
    Text* ammoText[5] = {};
    std::vector<MatchEvent> events;

    // Delegates instead of giving the other constructor a default argument, because GCC and Clang
    // reject one that needs the member initialisers of a nested struct while the enclosing class
    // is still incomplete.
    HealthTestScene() : HealthTestScene(Options{}) {}
    explicit HealthTestScene(Options o) {
        PrefsSystem::Install(rt, dir.str());
        PhysicsSystem::Install(rt);
        input = InputSystem::Install(rt);
        PlayerPrefs::SetString("NAME", "Saved Name");
        // The callback captures this, so events land in this very object; a copy of the scene
        // would not receive later ones. Subscribing before the player exists means that events
        // from the first frame are collected too.
        MatchEvents::Subscribe([this](const MatchEvent& e) { events.push_back(e); });
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
        // Has to run before the health component is set up, because bar and the ammo texts are
        // copied into its fields below.
        BuildHud();
        BuildKillFeed();

        player = GameObject::Create("Player");
        player->tag = "Player";
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        player->AddComponent<Rigidbody>()->SetKinematic(true);
        anim = player->AddComponent<Animator>();
        anim->runtimeAnimatorController = HealthTestController();
        voice = player->AddComponent<AudioSource>();
        cm = player->AddComponent<ClothManager>();
        manager = player->AddComponent<BasicBehaviour>();
        move = player->AddComponent<MoveBehaviour>();
        if (o.hand) {
            hand = player->AddComponent<RecordingHand>();
            hand->holding = o.holding;
            // Keeps slot and flag in agreement: slot 2 with a weapon, slot 0 without.
            hand->activeWeapon = o.holding ? 2 : 0;
        }
        health = player->AddComponent<PlayerHealthManager>();
        // Set before the first frame, so the component starts with this value, for example 40 for
        // a player who is already hurt.
        health->Health = o.health;
        health->painClip1 = Clip("pain1");
        health->painClip2 = Clip("pain2");
        health->painClip3 = Clip("pain3");
        health->DyingClip = Clip("dying");
        health->DestroyHelment = Clip("helmet");
        health->Medcian = Clip("medicine", 5.f);
        health->healthBar = bar;
        // Holds the addresses of the component's fields, so the loop below fills the fields
        // themselves. The order fixes the meaning of ammoText: index 0 is the 9 counter, 1 is 45,
        // 2 is 556, 3 is 762 and 4 is 12 gauge.
        Ref<Text>* counters[] = {&health->Ammo_9Text, &health->Ammo_45Text, &health->Ammo_556Text,
                                 &health->Ammo_762Text, &health->Ammo_12GuageText};
        for (int i = 0; i < 5; ++i) *counters[i] = ammoText[i];

        bot = GameObject::Create("<color=red>Viper</color>");
        rt.RunFrame();  // Start (the outfit starts without a bag)
        // Set after that frame so that the outfit's own start does not undo it. Code running in
        // the first frame does not see this bag level yet.
        cm->Bag = o.bag;
    }

    // Makes a silent mono clip at 8000 samples per second, so only its length matters: the default
    // 0.5 s gives 4000 samples and the 5 s medicine clip 40000.
    static AudioClipPtr Clip(const std::string& name, float seconds = 0.5f) {
        return AudioClip::Create(name, std::vector<float>((size_t)(seconds * 8000), 0.f), 1, 8000);
    }

    static GameObject* UiNode(const std::string& name, Transform* parent) {
        return GameObject::CreateWith<RectTransform>(name, parent);
    }

    // The constructor hands the slider and the ammo texts to the health component, but not
    // aidText, which is only kept here for tests to read.
    void BuildHud() {
        GameObject* rig = GameObject::Create("CF2-FPP-Rig");
        GameObject* canvas = UiNode("CF2-Canvas", rig->transform());
        GameObject* panel = UiNode("CF2-Panel", canvas->transform());
        GameObject* track = UiNode("HealthBar", panel->transform());
        bar = track->AddComponent<Slider>();
        bar->maxValue = 100;
        GameObject* aid = UiNode("AidButton", panel->transform());
        aidText = UiNode("HealthText", aid->transform())->AddComponent<Text>();
        for (int i = 0; i < 5; ++i)
            ammoText[i] =
                UiNode("Ammo" + std::to_string(i), panel->transform())->AddComponent<Text>();
    }

    void BuildKillFeed() {
        GameObject* feed = UiNode("KillFeed", nullptr);
        GameObject* row = UiNode("Row", feed->transform());
        auto* f = row->AddComponent<KillFEED>();
        f->name1 = UiNode("Name1", row->transform())->AddComponent<Text>();
        f->name2 = UiNode("Name2", row->transform())->AddComponent<Text>();
        // Only the row starts hidden. Its parent stays active, so the Killer component there can
        // run and show the row.
        row->SetActive(false);
        feed->AddComponent<Killer>()->KillFeed = row;
    }

    ScriptedInput& script() { return input->scripted(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame();
    }
    void RunFor(float seconds) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise add
        // one frame too many. The loop needs Time::time() to advance and would not return with a
        // stopped clock.
        const float end = Time::time() + seconds;
        while (Time::time() + 1e-4f < end) rt.RunFrame();
    }
    // Calls the component directly with the bot as attacker, so no ray, collider or weapon takes
    // part and the damage passed in is exactly the number given.
    void Shoot(float damage, int weaponID = 3) {
        health->TakeDamage(Vec3::zero, Vec3::forward, damage, bot, weaponID);
    }

    // Returns copies in the order of publication, so the result does not change when later events
    // arrive.
    std::vector<MatchEvent> Events(MatchEventType type) const {
        std::vector<MatchEvent> out;
        for (const MatchEvent& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
};
