/*
 * Builds a target in code and logs the damage dealt to it. Place assembles the object and attaches
 * the component; from then on each TakeDamage call appends an entry and adds to the running total.
 */
#include "game/player/TargetDummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

void TargetDummy::TakeDamage(Vector3 location, Vector3 direction, float damage, std::string name,
                             int weaponID) {
    hits.push_back({location, direction, damage, std::move(name), weaponID});
    damageTaken += damage;
}

GameObject* TargetDummy::Place(Vector3 feet) {
    GameObject* dummy = GameObject::Create(kName);
    dummy->tag = "Enemy";
    dummy->layer = kBotLayer;
    dummy->transform()->SetPosition(feet);
    // The bot's body capsule: the one collider bots take hits on.
    auto* body = dummy->AddComponent<CapsuleCollider>();
    // Centre 0.9 and height 1.8 make the capsule span 0 to 1.8 above the feet.
    body->SetCenter({0, 0.9f, 0});
    body->SetRadius(0.35f);
    body->SetHeight(1.8f);
    auto* rb = dummy->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    dummy->AddComponent<TargetDummy>();

    // The visible box is a child, so its scale does not stretch the capsule. It is given no
    // collider here.
    GameObject* look = GameObject::Create("Body", dummy->transform());
    look->transform()->SetLocalPosition({0, 0.9f, 0});
    look->transform()->SetLocalScale({0.6f, 1.8f, 0.6f});
    look->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
    look->AddComponent<MeshRenderer>()->sharedMaterial =
        MakeColourMaterial("TargetDummy", Color(0.95f, 0.45f, 0.1f));
    return dummy;
}
