#include "game/loot/LootBox.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

void LootBox::OnEnable() {
    RaycastHit hit;
    grounded = Physics::Raycast(transform()->position(), Vec3::down, hit, kGroundRayLength,
                                Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    if (!grounded) {
        Debug::LogWarning("LootBox: no ground below " + gameObject()->name +
                          "; it stays where it was dropped");
        return;
    }
    transform()->SetPosition(hit.point);
}
