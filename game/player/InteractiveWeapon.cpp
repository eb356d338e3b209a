#include "game/player/InteractiveWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

void InteractiveWeapon::TakeAI() {
    if (!col) col = GetComponentInChildren<BoxCollider>(true);
    if (col) col->SetEnabled(false);
}

void InteractiveWeapon::DropAI() {
    if (!col) col = GetComponentInChildren<BoxCollider>(true);
    if (col) col->SetEnabled(true);
    grounded = false;
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({0, e.y, 0});
}
