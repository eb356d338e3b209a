#pragma once
// Bots fighting in pairs in front of the player's camera: the real match services, a flat
// ground with a navigation mesh, the real bot template with the real weapons, the player
// and its orbit camera, the match controller giving one bot its Update1 per physics step.
//
// Pairs stand 15 m apart facing each other, spread between 10 m and 85 m ahead of the
// player (all within 100 m of the camera, so every bot runs its hand and aim pass). Each
// bot's target is its partner. With `scriptedFight` the scene itself does what a fight
// costs in posing and IK: "Aim" on (layer 2 plays "rifle_aim"), strafing 3 m to each side
// on the navigation mesh, facing the partner, and the hand and aim pass (left hand on the
// weapon, aim at the partner's head, the look-at solver's weight and target). The bot's
// look-at solver is switched off, so the pass only sets it; `solveLookAt` also solves it
// each frame, for the cost of a pass that does. Switch `scriptedFight` off once the bots
// fight by themselves.
#include <filesystem>
#include <string>
#include <vector>

#include "MatchBenchScene.h"
#include "content/scenes/BotArenaScene.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/AIController.h"
#include "game/player/PlayerHealthManager.h"
#include "game/bots/BotTuning.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/InteractiveWeapon.h"

// What a fighting bot does to its own pose each frame, for a bot whose AI does not fight yet.
class ScriptedFighter : public Behaviour {
    ZF_COMPONENT(ScriptedFighter)
  public:
    ScriptedFighter() = default;
    Ref<AIController> ai;
    Ref<Transform> partner;
    Vector3 home{0};
    float phase = 0;  // seconds into the strafe cycle, so pairs do not step in step
    bool solveLookAt = false;

    void Update() override {
        AIController* bot = ai.get();
        if (!bot || !bot->EnableEnemy || !bot->anim) return;
        Animator* anim = bot->anim.get();
        anim->SetBool("Aim", true);
        Transform* t = transform();
        if (partner) {
            Vector3 d = partner->position() - t->position();
            d.y = 0;
            if (Vec3::SqrMagnitude(d) > 1e-4f) t->SetRotation(Quat::LookRotation(d, Vec3::up));
        }
        // A new destination at each change of side, as a strafing bot sets one.
        const float cycle = 4.f;
        const float s = std::fmod(Time::time() + phase, cycle) < cycle / 2 ? 1.f : -1.f;
        if (NavMeshAgent* agent = bot->Ai.get(); agent && agent->enabled() && s != side_) {
            side_ = s;
            agent->SetDestination(home + t->right() * (3.f * s));
        }
        anim->SetFloat("Speed", bot->Ai ? Vec3::Magnitude(bot->Ai->velocity()) : 0.f, 0.1f,
                       Time::deltaTime());
        anim->SetFloat("H", s, 0.1f, Time::deltaTime());
        anim->SetFloat("V", 0.f, 0.1f, Time::deltaTime());
    }

    // The hand and aim pass of a fighting bot.
    void LateUpdate() override {
        AIController* bot = ai.get();
        if (!bot || !bot->EnableEnemy || !bot->anim) return;
        using namespace BotTuning;
        if (bot->CamDist >= kPoseNear || (bot->CamDist >= kPoseBehind && bot->CamSide < 0)) return;
        Animator* anim = bot->anim.get();
        if (bot->limb && bot->wepaon && bot->wepaon->leftHandPos && bot->HEALTH > 0) {
            IKSolverLimb& limb = bot->limb->solver;
            limb.SetIKPosition(bot->wepaon->leftHandPos->position());
            limb.SetIKRotation(bot->wepaon->leftHandPos->rotation());
            limb.SetIKPositionWeight(1);
            limb.SetIKRotationWeight(1);
            limb.Update();
        }
        if (!bot->TarHead || !bot->AimIk || !anim->GetBool("Aim")) return;
        IKSolverAim& aim = bot->AimIk->solver;
        aim.IKPosition = bot->TarHead->position();
        aim.Update();
        aim.IKPositionWeight += (1 - aim.IKPositionWeight) * std::min(1.f, 10 * Time::deltaTime());
        if (bot->lookAt) {
            bot->lookAt->solver.SetLookAtWeight(1);
            bot->lookAt->solver.IKPosition = bot->TarHead->position();
            if (solveLookAt) bot->lookAt->solver.Update();
        }
    }

  private:
    float side_ = 0;
};

class BotFightScene {
  public:
    // An odd count adds one bot beyond the last pair, aiming at the first bot.
    struct Options {
        bool scriptedFight = true;
        bool solveLookAt = false;
    };
    explicit BotFightScene(int bots) : BotFightScene(bots, Options{}) {}
    BotFightScene(int bots, Options options) : options_(options) {
        Debug::SetStderrEnabled(false);
        Scenes::InstallServices(rt);
        PrefsSystem::Install(rt, profile.path);
        PlayerPrefs::SetInt("InitValues", 1);
        PlayerPrefs::SetString("NAME", "Hero");

        arena_ = BuildBotArena(kGround, &names);
        gc = arena_.gc;
        player = arena_.player;
        player->transform()->SetPosition(kPlayer);
        // Stray shots do not end the match in the middle of a benchmark.
        player->GetComponentInChildren<PlayerHealthManager>()->TestMode = true;
        BuildArenaNavMesh(0.4f);
        rt.RunFrame();  // the player, its camera and the controller start
        player->transform()->SetPosition(kPlayer);
        rt.RunFrames(30);  // the camera settles behind the player
        Release(bots / 2, bots % 2 == 1);
    }

    Runtime& runtime() { return rt; }
    const std::vector<AIController*>& bots() const { return bots_; }
    int awake() const {
        int n = 0;
        for (AIController* b : bots_) n += b->EnableEnemy;
        return n;
    }
    // Bots whose aim solver has raised the weapon past the firing gate.
    int aiming() const {
        int n = 0;
        for (AIController* b : bots_) n += b->AimIk && b->AimIk->solver.IKPositionWeight > 0.9f;
        return n;
    }

  private:
    static constexpr float kGround = 240.f;
    static constexpr Vector3 kPlayer{0, 0, -50};

    void Release(int pairs, bool odd) {
        const int across = std::min(pairs, 5);
        for (int k = 0; k < pairs; ++k) {
            const float depth = 10.f + 75.f * ((float)k + 0.5f) / (float)pairs;
            const float lateral = ((float)(k % across) - (float)(across - 1) / 2.f) * 16.f;
            const Vector3 centre = kPlayer + Vector3(lateral, 0, depth);
            AIController* a = ReleaseOne(centre + Vector3(-7.5f, 0, 0));
            AIController* b = ReleaseOne(centre + Vector3(7.5f, 0, 0));
            Pair(a, b, 0.5f * (float)k);
            Pair(b, a, 0.5f * (float)k + 1.f);
        }
        if (odd && !bots_.empty()) {
            AIController* extra = ReleaseOne(kPlayer + Vector3(0, 0, 50));
            Pair(extra, bots_.front(), 0.25f);
        }
        // Setup, then the rotation of Update1 wakes every bot (its target is within 400 m).
        for (int i = 0; i < 4 * (int)bots_.size() + 60 && awake() < (int)bots_.size(); ++i)
            rt.RunFrame();
        rt.RunFrames(120);  // weapons raised, strafing under way
    }

    AIController* ReleaseOne(Vector3 pos) {
        AIController* ai = ReleaseArenaBot(arena_, "Bot" + std::to_string(bots_.size()), pos);
        bots_.push_back(ai);
        return ai;
    }

    void Pair(AIController* self, AIController* other, float phase) {
        self->transform()->SetRotation(Quat::LookRotation(
            other->transform()->position() - self->transform()->position(), Vec3::up));
        // Fighting bots that never die nor run dry: a benchmark measures the same fight
        // throughout (reloads included).
        self->HEALTH = 1e9f;
        self->bullets = 1e9f;
        if (!options_.scriptedFight) return;  // the bots choose their own targets
        self->tar = other->transform();
        self->taretTransform = other->transform();
        if (Animator* a = other->GetComponent<Animator>())
            self->TarHead = a->GetBoneTransform(HumanBodyBones::Head);
        auto* f = self->gameObject()->AddComponent<ScriptedFighter>();
        f->ai = self;
        f->partner = other->transform();
        f->home = self->transform()->position();
        f->phase = phase;
        f->solveLookAt = options_.solveLookAt;
    }

    struct ProfileDir {
        std::string path = TempProfile();
        ~ProfileDir() { std::filesystem::remove_all(path); }
    };
    // Declared first: the folder outlives the run that writes to it.
    ProfileDir profile;
    Options options_;
    Runtime rt;
    GameController* gc = nullptr;
    GameObject* player = nullptr;
    BotArenaObjects arena_;
    std::vector<AIController*> bots_;
    std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};
};
