/*
 * Assembles the bot template step by step: rig and outfit first, then physics and navigation, the
 * solvers, the sound sources and finally the AIController that ties them together. Later steps
 * look up bones and the weapon holder in the rig, so the rig has to come first. The agent and the
 * arm solver are left disabled, and the finished object is returned inactive.
 */
#include "content/match/BotTemplate.h"

#include "content/audio/SynthClips.h"
#include "content/match/BotEffects.h"
#include "content/match/BotLoot.h"
#include "content/match/CharacterControllers.h"
#include "content/match/CharacterParts.h"
#include "content/match/Outfit.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bots/AIController.h"
#include "game/player/ClothManager.h"
#include "game/player/SlopeController.h"

namespace {
constexpr int kEnemyLayer = 9;
}

GameObject* BuildBotTemplate(const std::vector<GameObject*>& weapons) {
    RigOptions rig;
    rig.controller = BotAnimatorController();
    // One body capsule takes the hits; per-bone colliders would move with every pose.
    rig.colliders = false;
    GameObject* bot = BuildHumanoidRig("EnemySample", nullptr, rig);
    auto* cm = bot->AddComponent<ClothManager>();
    AddOutfitPieces(bot, cm);
    cm->RandomCloth = true;
    // Runs after the outfit is added so that its pieces get the tag and layer too; the child
    // objects created further down are not covered by this call.
    CharacterParts::TagTree(bot, "Enemy", kEnemyLayer);

    auto* body = bot->AddComponent<CapsuleCollider>();
    // Centre 0.9 and height 1.8 put the capsule's bottom at the bot's origin, and the agent below
    // uses the same height.
    body->SetCenter({0, 0.9f, 0});
    body->SetRadius(0.35f);
    body->SetHeight(1.8f);
    auto* rb = bot->AddComponent<Rigidbody>();
    // Kinematic, so physics forces do not move the bot against its navigation.
    rb->isKinematic = true;
    rb->useGravity = false;

    auto* agent = bot->AddComponent<NavMeshAgent>();
    agent->speed = 3.5f;
    agent->acceleration = 8;
    agent->stoppingDistance = 0.5f;
    agent->radius = 0.4f;
    agent->height = 1.8f;
    agent->SetEnabled(false);

    auto* anim = bot->GetComponent<Animator>();
    Transform* leftUpper = anim->GetBoneTransform(HumanBodyBones::LeftUpperArm);
    auto* limb = bot->AddComponent<LimbIK>();
    // The chain runs from the shoulder outwards: upper arm, lower arm, hand.
    limb->solver.bone1 = leftUpper;
    limb->solver.bone2 = anim->GetBoneTransform(HumanBodyBones::LeftLowerArm);
    limb->solver.bone3 = anim->GetBoneTransform(HumanBodyBones::LeftHand);
    limb->SetEnabled(false);

    GameObject* aimObj = GameObject::Create("AimIK", bot->transform());
    auto* aim = aimObj->AddComponent<AimIK>();
    for (HumanBodyBones b : {HumanBodyBones::Spine, HumanBodyBones::Chest}) {
        IKSolverAim::Bone bone;
        bone.transform = anim->GetBoneTransform(b);
        aim->solver.bones.push_back(bone);
    }
    // The chest, added last, is the part that gets aimed, while both bones share the turn.
    aim->solver.transform = aim->solver.bones.back().transform;
    GameObject* slope = GameObject::Create("Slope", bot->transform());
    slope->AddComponent<SlopeController>();

    auto* voice = bot->AddComponent<AudioSource>();
    voice->spatialBlend = 1;
    // A source of its own keeps shots apart from the voice clips.
    GameObject* gun = GameObject::Create("ShotSource", bot->transform());
    auto* shootA = gun->AddComponent<AudioSource>();
    shootA->spatialBlend = 1;

    auto* ai = bot->AddComponent<AIController>();
    for (GameObject* w : weapons) ai->Weapons.push_back(w);
    ai->WeaponHold = CharacterParts::FindDeep(bot->transform(), "WeaponHolder");
    ai->shootA = shootA;
    AddBotEffects(ai);
    ai->painClip1 = GetSynthClip("Pain_1");
    ai->painClip2 = GetSynthClip("Pain_2");
    ai->DyingClip = GetSynthClip("Death_1");
    ai->OyeClip = {GetSynthClip("Bark_Enemy"), GetSynthClip("Bark_Hit")};
    // Despite the name, the set bits are the layers that stay in: all but 2 and the enemy layer 9.
    ai->ignoreLayer = ~((1 << 2) | (1 << kEnemyLayer));
    AddBotLoot(ai);
    bot->SetActive(false);
    return bot;
}
