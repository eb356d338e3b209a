#pragma once
// A small scene for the shooting tests, at 50 frames per second so that every frame runs
// exactly one 0.02 s physics step: the weapon scene's ground and HUD, a shooter named
// "Player" standing at the origin with the player's animation controller, an aiming stand-in
// that keeps the aim on, a camera at head height looking along +Z, and a target dummy 10 m
// ahead. Match events are collected.
#include <string>
#include <vector>

#include "WeaponTestScene.h"
#include "content/match/PlayerAnimator.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchEvents.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/AimControl.h"
#include "game/player/ShootBehaviour.h"
#include "game/player/TargetDummy.h"
#include "tests/support/TempDir.h"

class AlwaysAim : public AimControl {
    ZF_COMPONENT(AlwaysAim)
  public:
    AlwaysAim() : AimControl("AlwaysAim") {}
    int resets = 0;
    void Shoot() override {}
    void ResetAim() override { ++resets; }
    bool IsAimOn() const override { return true; }
};

struct ShootScene : WeaponTestScene {
    TempDir dir;
    InputSystem* input = nullptr;
    AudioSystem* audio = nullptr;
    GameObject* shooter = nullptr;
    Animator* anim = nullptr;
    AlwaysAim* aim = nullptr;
    ShootBehaviour* shoot = nullptr;
    Transform* cam = nullptr;
    TargetDummy* dummy = nullptr;
    std::vector<MatchEvent> events;

    ShootScene() : WeaponTestScene(50) {
        PrefsSystem::Install(rt, dir.str());
        input = InputSystem::Install(rt);
        audio = AudioSystem::Install(rt);
        PlayerPrefs::SetInt("InitValues", 1);  // a returning player: no first-run defaults
        PlayerPrefs::SetString("NAME", "Saved Name");
        GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        player->name = "Bystander";  // the weapon scene's recording player steps aside

        RigOptions rig;
        rig.controller = PlayerAnimatorController();
        rig.meshes = rig.colliders = rig.outfitSlots = false;
        shooter = BuildHumanoidRig("Player", nullptr, rig);
        anim = shooter->GetComponent<Animator>();
        aim = shooter->AddComponent<AlwaysAim>();
        shoot = shooter->AddComponent<ShootBehaviour>();
        shoot->shootButton = "Fire";
        shoot->reloadButton = "Reload";
        shoot->dropButton = "Drop";
        shoot->GunHolder = Socket("GunHolder", {0.3f, 1.3f, 0.3f});
        shoot->RfileHolder = Socket("RfileHolder", {0.1f, 1.35f, -0.2f});
        shoot->RfileHolder1 = Socket("RfileHolder1", {-0.1f, 1.35f, -0.2f});
        shoot->PistolHolder = Socket("PistolHolder", {0.2f, 0.95f, 0});
        cam = GameObject::Create("Camera")->transform();
        cam->SetPosition({0, 1.5f, 0});
        shoot->cam = cam;
        dummy = TargetDummy::Place({0, 0, 10})->GetComponent<TargetDummy>();
        MatchEvents::Subscribe([this](const MatchEvent& e) { events.push_back(e); });
        rt.RunFrame();
        anim->SetBool("Aim", true);
        rt.RunFrame();
    }

    Transform* Socket(const char* name, Vector3 at) {
        GameObject* g = GameObject::Create(name, shooter->transform());
        g->transform()->SetLocalPosition(at);
        return g->transform();
    }

    // A weapon laid at the shooter's feet and taken from the pickup list, as a player does.
    InteractiveWeapon* Take(WeaponType type, WeaponMode mode = AUTO, int id = 0, int mag = 30,
                            int reserve = 90) {
        const std::string label =
            type == SHORT ? "Pistol" + std::to_string(id) : "Rifle" + std::to_string(id);
        InteractiveWeapon* w = Weapon({0.5f, 0.2f, 0.5f}, mag, reserve, label);
        w->type = type;
        w->mode = mode;
        w->WeaponID = id;
        w->bulletDamage = 25;
        w->shotSound = AudioClip::Create("Shot" + std::to_string(id), std::vector<float>(10, 0.f));
        Frames(2);  // starts, settles and lists itself
        w->OnClick();
        return w;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame();
    }
    // Holds `button` down for `frames` frames (the press reads in the first), then lets go.
    void Hold(const char* button, int frames) {
        input->scripted().Press(button);
        Frames(frames);
        input->scripted().Release(button);
        Frames(1);
    }

    int ShotsFired() const { return (int)Events(MatchEventType::Shot).size(); }
    std::vector<MatchEvent> Events(MatchEventType type) const {
        std::vector<MatchEvent> out;
        for (const MatchEvent& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    int Slot(const InteractiveWeapon* w) const {
        for (int s = 0; s < ShootBehaviour::kSlots; ++s)
            if (shoot->weapons[s].get() == w) return s;
        return -1;
    }
};
