#include "content/match/PlayerCharacter.h"

#include "content/audio/SynthClips.h"
#include "content/match/CharacterParts.h"
#include "content/match/Outfit.h"
#include "content/match/PlayerAnimator.h"
#include "content/rig/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/LimbIK.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/player/AimBehaviour.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/ClothManager.h"
#include "game/player/HandsManager.h"
#include "game/player/MFootsteps.h"
#include "game/player/MoveBehaviour.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerStateReporter.h"
#include "game/player/ShootBehaviour.h"
#include "game/player/SlopeController.h"
#include "game/player/ThirdPersonOrbitCam.h"

namespace {
constexpr int kPlayerLayer = 8;

// Hands on the weapon, step sounds and kerb steps. The right-hand target and elbow hint sit
// where the aiming stance holds them: ahead of and beside the chest, in the player's frame.
void AddHandsAndFeet(GameObject* player, Animator* anim) {
    auto* limb = player->AddComponent<LimbIK>();
    limb->solver.bone1 = anim->GetBoneTransform(HumanBodyBones::LeftUpperArm);
    limb->solver.bone2 = anim->GetBoneTransform(HumanBodyBones::LeftLowerArm);
    limb->solver.bone3 = anim->GetBoneTransform(HumanBodyBones::LeftHand);
    limb->SetEnabled(false);  // solved by the hands' pass only
    const Vector3 chest = player->transform()->InverseTransformPoint(
        anim->GetBoneTransform(HumanBodyBones::Chest)->position());
    GameObject* hand = GameObject::Create("RightHandTarget", player->transform());
    hand->transform()->SetLocalPosition(chest + Vector3(0.12f, 0.12f, 0.32f));
    GameObject* elbow = GameObject::Create("RightElbowHint", player->transform());
    elbow->transform()->SetLocalPosition(chest + Vector3(0.4f, -0.3f, -0.1f));
    auto* hands = player->AddComponent<HandsManager>();
    hands->rf = hand->transform();
    hands->rfElbow = elbow->transform();

    auto* steps = player->AddComponent<MFootsteps>();
    for (const char* clip : {"Footstep_1", "Footstep_2", "Footstep_3", "Footstep_4"})
        steps->stepClips.push_back(GetSynthClip(clip));
    player->AddComponent<SlopeController>();
}

// Aiming over the shoulder and the auto-aim, which looks for bots under the match's bot
// group (built before the player).
void AddAiming(GameObject* player) {
    auto* aim = player->AddComponent<AimBehaviour>();
    aim->Enemys = GameObject::Find("EnemysGroup");
}

// An inactive glowing ball under `parent`: a shot effect the shooting behaviour copies.
GameObject* ShotEffect(const char* name, Color colour, float size, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalScale(Vector3(size));
    g->AddComponent<MeshFilter>()->mesh = MeshShapes::Sphere();
    auto* look = g->AddComponent<MeshRenderer>();
    look->sharedMaterial = MakeColourMaterial(name, colour);
    look->castShadows = false;
    g->SetActive(false);
    return g;
}

// Weapon handling: the hand socket follows the right hand facing the player's forward, the
// back sockets (two long weapons) sit on the chest, the pistol's on the hips. Shots pass
// through the player's own colliders and the loose weapons (the raycast-ignoring layer).
void AddShooting(GameObject* player, Animator* anim) {
    auto* shoot = player->AddComponent<ShootBehaviour>();
    shoot->shootButton = "Fire";
    shoot->reloadButton = "Reload";
    shoot->dropButton = "Drop";
    shoot->shotMask = ~((1 << 2) | (1 << kPlayerLayer));
    auto socket = [&](const char* name, HumanBodyBones bone, Vector3 offset) {
        GameObject* g = GameObject::Create(name, anim->GetBoneTransform(bone));
        g->transform()->SetPosition(player->transform()->TransformPoint(offset));
        g->transform()->SetRotation(player->transform()->rotation());
        return g->transform();
    };
    Transform* hand = anim->GetBoneTransform(HumanBodyBones::RightHand);
    shoot->GunHolder = socket("GunHolder", HumanBodyBones::RightHand,
                              player->transform()->InverseTransformPoint(hand->position()));
    shoot->RfileHolder = socket("RfileHolder", HumanBodyBones::Chest, {0.1f, 1.35f, -0.2f});
    shoot->RfileHolder1 = socket("RfileHolder1", HumanBodyBones::Chest, {-0.1f, 1.35f, -0.22f});
    shoot->PistolHolder = socket("PistolHolder", HumanBodyBones::Hips, {0.2f, 0.95f, 0});
    // Impacts are parented to the effects' own root, so they stay where they struck.
    Transform* effects = GameObject::Create("ShotEffects")->transform();
    shoot->shot = ShotEffect("MuzzleFlash", Color(1.f, 0.85f, 0.35f), 0.18f, effects);
    shoot->sparks = ShotEffect("Sparks", Color(1.f, 0.95f, 0.6f), 0.08f, effects);
    shoot->blood = ShotEffect("Blood", Color(0.7f, 0.05f, 0.05f), 0.12f, effects);
}
}  // namespace

GameObject* BuildPlayerCharacter() {
    RigOptions rig;
    rig.controller = PlayerAnimatorController();
    rig.outfitColor = Color(0.3f, 0.32f, 0.36f);
    GameObject* player = BuildHumanoidRig("Player", nullptr, rig);
    auto* cm = player->AddComponent<ClothManager>();
    AddOutfitPieces(player, cm);
    CharacterParts::TagTree(player, "Player", kPlayerLayer);

    auto* body = player->AddComponent<CapsuleCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetRadius(0.3f);
    body->SetHeight(1.8f);
    auto* rb = player->AddComponent<Rigidbody>();
    rb->mass = 70;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* voice = player->AddComponent<AudioSource>();
    voice->clip = GetSynthClip("Pain_1");

    if (Animator* anim = player->GetComponent<Animator>()) anim->applyRootMotion = true;

    // The behaviour manager first: the player's behaviours find it when they are added.
    auto* manager = player->AddComponent<BasicBehaviour>();
    auto* health = player->AddComponent<PlayerHealthManager>();
    health->Health = 100;
    health->painClip1 = GetSynthClip("Pain_1");
    health->painClip2 = GetSynthClip("Pain_2");
    health->painClip3 = GetSynthClip("Pain_3");
    health->DyingClip = GetSynthClip("Death_1");
    health->DestroyHelment = GetSynthClip("Reload");  // a hard clack
    health->Medcian = GetSynthClip("Medkit");
    auto* move = player->AddComponent<MoveBehaviour>();
    // Take-off at 4 m/s (plus the speed) decaying at 20 m/s per second: about 0.4 m high
    // from standing, 0.7 m from a sprint.
    move->jumpIntertialForce = 4.f;
    move->jumpHeight = 20.f;
    // The player's state in the match event log, once per game second.
    player->AddComponent<PlayerStateReporter>();
    AddAiming(player);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1000;
    cam->AddComponent<AudioListener>();
    cam->AddComponent<ThirdPersonOrbitCam>()->player = player->transform();
    manager->playerCamera = cam->transform();
    if (Animator* anim = player->GetComponent<Animator>()) {
        AddHandsAndFeet(player, anim);
        AddShooting(player, anim);
    }
    return player;
}
