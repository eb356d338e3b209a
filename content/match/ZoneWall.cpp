/*
 * Builds the shrinking zone's wall: an open ring of unit diameter, scaled to the first stage's
 * width and set upright around its centre. The same mesh is drawn with a striped, see-through
 * material and used as a trigger collider, so what is seen and what is touched agree. The Zone
 * component gets the starting diameter, the player and the warning UI to work with.
 */
#include "content/match/ZoneWall.h"

#include <cmath>

#include "content/audio/SynthClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "game/zone/Zone.h"

namespace {
constexpr int kSides = 64;
// With the wall's z scale of 100 this is 150 m, so from a foot at -75 the top reaches +75.
constexpr float kDepth = 1.5f;  // local z from 0 (the wall's foot) at unit scale
constexpr float kStartHeight = -75.f;

// Upright red and clear stripes; the wall tiles it across its width.
TexturePtr StripeTexture() {
    auto tex = std::make_shared<Texture>();
    tex->name = "ZoneStripes";
    tex->width = 16;
    tex->height = 16;
    tex->rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Bands are 4 pixels wide, so the pattern repeats every 8. The 16-pixel tile holds
            // exactly two repeats and joins its neighbours without a seam.
            const bool red = ((x + y) / 4) % 2 == 0;
            uint8_t* p = &tex->rgba[(size_t)(y * 16 + x) * 4];
            p[0] = 255, p[1] = red ? 40 : 120, p[2] = red ? 40 : 90, p[3] = red ? 210 : 110;
        }
    }
    return tex;
}
}  // namespace

MeshPtr ZoneRingMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "ZoneRing";
    // Runs one step past the last side: the closing column repeats the first position with u = 1
    // instead of 0, otherwise the last side would squeeze the whole texture backwards. That makes
    // 65 columns, 130 vertices.
    for (int k = 0; k <= kSides; ++k) {
        const float a = 2.f * Mathf::PI * (float)k / (float)kSides;
        // A radius of 0.5 gives a diameter of 1, so the object's x and y scale is the wall's
        // diameter in metres.
        const float x = 0.5f * std::cos(a), y = 0.5f * std::sin(a);
        const float u = (float)k / (float)kSides;
        mesh->vertices.push_back({x, y, 0.f});
        mesh->vertices.push_back({x, y, kDepth});
        mesh->uv.push_back({u, 0});
        mesh->uv.push_back({u, 1});
        // Facing out; the renderer lights the inner side by the flipped normal.
        mesh->normals.push_back({2.f * x, 2.f * y, 0.f});
        mesh->normals.push_back({2.f * x, 2.f * y, 0.f});
    }
    // One face: the wall is drawn from both sides, and rays meet it from both sides.
    for (uint32_t k = 0; k < (uint32_t)kSides; ++k) {
        // Each column stores its foot, then its top, so a and b are one column, c and d the next.
        // The last side, k = 63, uses 126 to 129, the final vertices.
        const uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
    }
    return mesh;
}

GameObject* BuildZoneWall(const std::vector<ZoneStage>& stages, Transform* player,
                          GameObject* screen, GameObject* warningMsg) {
    GameObject* wall = GameObject::Create("Zone");
    wall->layer = LayerMask::IgnoreRaycastLayer;
    // Without stages the wall falls back to 1000 m across, centred on the origin.
    const float dia = stages.empty() ? 1000.f : stages.front().width;
    const Vector2 centre = stages.empty() ? Vector2(0) : stages.front().center;
    wall->transform()->SetPosition({centre.x, kStartHeight, centre.y});
    // Tips the ring's local z axis upright; the stage centre's y has already become world z above.
    wall->transform()->SetEulerAngles({-90, 0, 0});
    wall->transform()->SetLocalScale({dia, dia, 100});

    const MeshPtr ring = ZoneRingMesh();
    wall->AddComponent<MeshFilter>()->mesh = ring;
    auto material = std::make_shared<Material>();
    material->name = "ZoneWall";
    material->mainTexture = StripeTexture();
    material->transparent = true;
    material->unlit = true;
    wall->AddComponent<MeshRenderer>()->sharedMaterial = material;

    auto* collider = wall->AddComponent<MeshCollider>();
    collider->SetMesh(ring);
    // A trigger reports contact without blocking, so characters can walk through the wall.
    collider->isTrigger = true;

    auto* warning = wall->AddComponent<AudioSource>();
    warning->clip = GetSynthClip("Zone_Warning");
    warning->loop = true;
    // The looping warning stays silent until it is explicitly played.
    warning->playOnAwake = false;

    auto* zone = wall->AddComponent<Zone>();
    // Must match the x and y scale set above, as both describe the same diameter.
    zone->Dia = dia;
    zone->tileX = 0.02f;
    zone->tileY = 1;
    zone->player = player;
    zone->screen = screen;
    zone->ZoneWarningMsg = warningMsg;
    return wall;
}
