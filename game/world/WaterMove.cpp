/*
 * Scrolls two texture layers of a material in opposite directions; without a renderer, Start
 * leaves material empty and Update does nothing.
 */
#include "game/world/WaterMove.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderers.h"

void WaterMove::Start() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) {
        Debug::LogWarning("WaterMove: no renderer on \"" + name() + "\"; nothing scrolls");
        return;
    }
    renderer->material();  // the copy this object alone uses
    material = renderer->sharedMaterial;
}

void WaterMove::Update() {
    if (!material) return;
    // Written before x and y move on, so the first frame shows their starting values.
    material->mainTextureOffset = {x, y};
    material->SetTextureOffset("_DetailAlbedoMap", {-x, -y});
    const float dt = Time::deltaTime();
    // With XSpeed 2, half a second adds 2 * 0.5 / 100 = 0.01.
    x += XSpeed * dt / 100.f;
    y += YSpeed * dt / 100.f;
}
