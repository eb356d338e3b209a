/*
 * Each frame turns the object, drifts it, checks the distance from its start and then sets its
 * scale. Start has to record the position first, because the jump back goes there.
 */
#include "game/frontend/UIMoveRotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UIMoveRotate::Start() {
    stPos = transform()->position();
}

void UIMoveRotate::Update() {
    const float dt = Time::deltaTime();
    Transform* t = transform();
    t->Rotate(roateSpeed * dt, Space::Self);
    t->Translate(moveSpeed * dt, Space::Self);
    // Exactly resetDist away still counts as inside.
    if (ResetDist && Vec3::Distance(t->position(), stPos) > resetDist) t->SetPosition(stPos);
    if (useScale) {
        // With scale 0.2 the size swings between 0.8 and 1.2; phase 0 gives exactly 1.
        const float s = std::sin(v) * scale + 1;
        t->SetLocalScale({s, s, 0});
        v += scaleSpeed * dt;
    }
}
