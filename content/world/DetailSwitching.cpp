/*
 * Walks the map's towns, finds each one's scene object by name, hands the buildings found there to
 * BuildingDetail::Build and then raises the town's street lamps. The materials are made once and
 * shared by all of them. A town without a scene object is skipped whole, lamps included.
 */
#include "content/world/DetailSwitching.h"

#include <string>

#include "content/map/MapData.h"
#include "content/world/BuildingDetail.h"
#include "content/world/DetailMesh.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "game/world/LOD2.h"
#include "game/world/LODRunner.h"

namespace {
// Beyond a town's flat ground by this much, its street lamps are off.
constexpr float kLampMargin = 40.f;

// The mesh is built on the first call and shared by each lamp, so changing it through one lamp
// would change them all.
MeshPtr LampMesh() {
    static const MeshPtr mesh = [] {
        DetailMesh m("Street lamp");
        const Color pole{0.20f, 0.22f, 0.24f}, light{1.0f, 0.93f, 0.70f};
        m.Box({-0.06f, 0, -0.06f}, {0.06f, 3.4f, 0.06f}, pole);
        // The arm runs towards -Z, the side the front door faces, and the light is centred under
        // its end at z = -0.5.
        m.Box({-0.06f, 3.3f, -0.5f}, {0.06f, 3.4f, 0.06f}, pole);
        m.Box({-0.14f, 3.2f, -0.65f}, {0.14f, 3.32f, -0.35f}, light);
        return m.mesh();
    }();
    return mesh;
}

void StreetLamps(const MapData& map, const MapTown& town, Transform* townObject,
                 const MaterialPtr& material) {
    GameObject* group = GameObject::Create("Street lamps", townObject);
    LOD2* lod = group->AddComponent<LOD2>();
    lod->UseChilds = true;
    lod->distanceToAppear = town.flatRadius + kLampMargin;
    // A town's buildings are one unbroken run in map.buildings: first 4 and count 3 give 4, 5 and
    // 6, with lamps named (1) to (3).
    for (int b = town.firstBuilding; b < town.firstBuilding + town.buildingCount; ++b) {
        const MapBuilding& mb = map.buildings[(size_t)b];
        const Quaternion turn = Quat::Euler(0, mb.yaw, 0);
        // LampSpot answers in the building's frame, so the yaw turns it before the origin shifts
        // it into the map's.
        const Vector3 at = mb.origin + turn * BuildingDetail::LampSpot(ShapeOf(map, mb));
        GameObject* lamp = GameObject::Create(
            "Street lamp (" + std::to_string(b - town.firstBuilding + 1) + ")", group->transform());
        lamp->transform()->SetPositionAndRotation(at, turn);
        lamp->AddComponent<MeshFilter>()->mesh = LampMesh();
        MeshRenderer* r = lamp->AddComponent<MeshRenderer>();
        r->sharedMaterial = material;
        r->castShadows = false;
    }
}
}  // namespace

void AddDetailSwitching(GameObject* gameController, Transform* mapRoot) {
    // Added ahead of the towns check, so the runner is there even when no detail is built.
    if (gameController) gameController->AddComponent<LODRunner>();
    Transform* towns = mapRoot ? mapRoot->Find("Towns") : nullptr;
    if (!towns) {
        Debug::LogWarning("Detail: the map has no towns; no detail is added");
        return;
    }
    const MapData& map = MatchMapData();
    const DetailMaterials materials = MakeDetailMaterials();
    for (const MapTown& town : map.towns) {
        Transform* townObject = towns->Find(town.name);
        if (!townObject) continue;
        for (int b = town.firstBuilding; b < town.firstBuilding + town.buildingCount; ++b) {
            const MapBuilding& mb = map.buildings[(size_t)b];
            if (Transform* building = townObject->Find(mb.name))
                BuildingDetail::Build(building->gameObject(), ShapeOf(map, mb), materials);
        }
        StreetLamps(map, town, townObject, materials.detail);
    }
}
