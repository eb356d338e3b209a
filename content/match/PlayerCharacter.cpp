#include "content/match/PlayerCharacter.h"

#include "content/audio/SynthClips.h"
#include "content/match/CharacterControllers.h"
#include "content/match/CharacterParts.h"
#include "content/match/Outfit.h"
#include "content/rig/HumanoidRig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"

namespace {
constexpr int kPlayerLayer = 8;
}

GameObject* BuildPlayerCharacter() {
    RigOptions rig;
    rig.controller = PlayerAnimatorController();
    rig.outfitColor = Color(0.3f, 0.32f, 0.36f);
    GameObject* player = BuildHumanoidRig("Player", nullptr, rig);
    auto* cm = player->AddComponent<ClothManager>();
    AddOutfitPieces(player, cm);
    CharacterParts::TagTree(player, "Player", kPlayerLayer);

    auto* health = player->AddComponent<PlayerHealthManager>();
    health->Health = 100;
    auto* body = player->AddComponent<CapsuleCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetRadius(0.3f);
    body->SetHeight(1.8f);
    auto* rb = player->AddComponent<Rigidbody>();
    rb->mass = 70;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* voice = player->AddComponent<AudioSource>();
    voice->clip = GetSynthClip("Pain_1");

    // The camera sits behind the player's shoulder until the orbit camera takes over.
    GameObject* cam = GameObject::Create("Main Camera", player->transform());
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0.6f, 2.2f, -3.8f});
    cam->transform()->SetLocalEulerAngles({12, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1000;
    cam->AddComponent<AudioListener>();
    return player;
}
