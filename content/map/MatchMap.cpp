/*
 * Builds the match map's scene objects from the generated map data and has its navigation mesh
 * built. BuildMatchMap makes one root and hangs terrain, water, towns, points, links and edge
 * walls under it; a building's or street's boxes are drawn as one merged mesh, yet collide one by
 * one. BuildMatchMapNavMesh takes its triangles from the map data but its links from the scene, so
 * it must run after BuildMatchMap for the jump links to count.
 */
#include "content/map/MatchMap.h"

#include <map>
#include <string>

#include "content/map/MapColors.h"
#include "content/map/MapGeometry.h"
#include "content/map/MapMeshes.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Renderers.h"
#include "game/match/ItemPlacer.h"

namespace {
// The terrain's render mesh uses every 4th sample (129 x 129 vertices).
constexpr int kTerrainMeshStep = 4;

const char* KindName(BoxKind k) {
    switch (k) {
        case BoxKind::Floor:
            return "Floor";
        case BoxKind::Wall:
            return "Wall";
        case BoxKind::Roof:
            return "Roof";
        case BoxKind::Ramp:
            return "Ramp";
        case BoxKind::Kerb:
            return "Kerb";
        case BoxKind::Ledge:
            return "Ledge";
        case BoxKind::Dock:
            return "Dock";
        case BoxKind::Crate:
            return "Crate";
        case BoxKind::Edge:
            return "Wall";
    }
    // A kind without a case above ends up here, so its objects are named Box.
    return "Box";
}

// The materials of one built map, shared by its renderers (vertex colours carry the kinds).
struct MapMaterials {
    MaterialPtr terrain = MakeColourMaterial("Terrain", Color::white());
    MaterialPtr buildings = MakeColourMaterial("Buildings", Color::white());
    // The water mesh has no vertex colours, so its colour comes from the material, unlike the two
    // white ones.
    MaterialPtr water = [] {
        MaterialPtr m = MakeColourMaterial("Water", MapColors::Water());
        m->transparent = true;
        return m;
    }();
};
GameObject* Child(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent);
}

void AddRenderer(GameObject* g, MeshPtr mesh, MaterialPtr material) {
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<MeshRenderer>()->sharedMaterial = std::move(material);
}

// One object with the merged mesh of the boxes and a collider child per box.
void BuildBoxGroup(const MapData& map, GameObject* group, const std::vector<int>& boxes,
                   const MaterialPtr& material) {
    // Counts each kind apart, from 1: two walls and a roof become Wall (1), Wall (2) and Roof (1).
    std::map<BoxKind, int> numbers;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = group->name;
    // The group must already stand in its place, unscaled: the merged mesh is written relative to
    // this pose, while the collider children are placed from the boxes' world poses. Both then
    // line up.
    const Vector3 pos = group->transform()->position();
    const Quaternion rot = group->transform()->rotation();
    MapMeshes::ReserveBoxes(*mesh, boxes.size());
    for (int i : boxes) {
        const MapBox& b = map.boxes[i];
        MapMeshes::AppendBox(*mesh, b, pos, rot);
        GameObject* part =
            Child(std::string(KindName(b.kind)) + " (" + std::to_string(++numbers[b.kind]) + ")",
                  group->transform());
        part->transform()->SetPositionAndRotation(b.center, b.rotation);
        part->AddComponent<BoxCollider>()->size = b.size;
    }
    AddRenderer(group, std::move(mesh), material);
}

GameObject* BuildTerrain(const MapData& map, Transform* parent, const MapMaterials& materials) {
    GameObject* terrain = Child("Terrain", parent);
    terrain->tag = "Ground";
    // The collider takes the full-detail heights while the mesh drawn below skips samples, so the
    // visible ground can differ slightly from the solid one.
    terrain->AddComponent<TerrainCollider>()->terrainData = MapGeometry::Heightfield(map);
    AddRenderer(terrain, MapMeshes::Terrain(map, kTerrainMeshStep), materials.terrain);
    return terrain;
}

void BuildTowns(const MapData& map, Transform* parent, const MapMaterials& materials) {
    GameObject* towns = Child("Towns", parent);
    for (int t = 0; t < (int)map.towns.size(); ++t) {
        const MapTown& town = map.towns[t];
        GameObject* tg = Child(town.name, towns->transform());
        tg->transform()->SetPosition({town.center.x, town.groundHeight, town.center.y});
        // A town's buildings are one unbroken run in map.buildings, and a building's boxes one run
        // in map.boxes: firstBuilding 3 with buildingCount 2 means buildings 3 and 4.
        for (int b = town.firstBuilding; b < town.firstBuilding + town.buildingCount; ++b) {
            const MapBuilding& mb = map.buildings[b];
            GameObject* bg = Child(mb.name, tg->transform());
            bg->transform()->SetPositionAndRotation(mb.origin, Quat::Euler(0, mb.yaw, 0));
            std::vector<int> boxes((size_t)mb.boxCount);
            for (int i = 0; i < mb.boxCount; ++i) boxes[(size_t)i] = mb.firstBox + i;
            BuildBoxGroup(map, bg, boxes, materials.buildings);
        }
    }
    // Town furniture: the boxes that belong to no building, grouped per town.
    std::map<int, std::vector<int>> furniture;
    for (int i = 0; i < (int)map.boxes.size(); ++i)
        if (map.boxes[i].building < 0 && map.boxes[i].town >= 0)
            furniture[map.boxes[i].town].push_back(i);
    for (auto& [t, boxes] : furniture) {
        // Town t is child t of Towns, which holds because the loop above made one child per town
        // in map order and added nothing else there.
        GameObject* street = Child("Street", towns->transform()->GetChild(t));
        BuildBoxGroup(map, street, boxes, materials.buildings);
    }
}

// The invisible walls along the square's sides: colliders only.
void BuildEdge(const MapData& map, Transform* parent) {
    GameObject* edge = Child("MapEdge", parent);
    int n = 0;
    for (const MapBox& b : map.boxes) {
        if (b.kind != BoxKind::Edge) continue;
        GameObject* g = Child("Wall (" + std::to_string(++n) + ")", edge->transform());
        g->transform()->SetPositionAndRotation(b.center, b.rotation);
        g->AddComponent<BoxCollider>()->size = b.size;
    }
}

template <class Fn>
void BuildPoints(const std::vector<Vector3>& points, const std::string& parentName,
                 const std::string& name, Transform* parent, Fn&& decorate) {
    // Made even for an empty list, which BuildMatchMap relies on when it looks up the spawn parent
    // by name.
    GameObject* group = Child(parentName, parent);
    int n = 0;
    for (const Vector3& p : points) {
        GameObject* g = Child(name + " (" + std::to_string(++n) + ")", group->transform());
        g->transform()->SetPosition(p);
        decorate(g);
    }
}
}  // namespace

MatchMapObjects BuildMatchMap(Transform* parent) {
    const MapData& map = MatchMapData();
    MatchMapObjects out;
    // Terrain and water are laid out in the map's own coordinates and their objects get no pose
    // here, so they match the boxes' world poses only if parent stands at the origin, unrotated
    // and unscaled.
    GameObject* root = GameObject::Create("Map", parent);
    out.root = root;
    Transform* rt = root->transform();
    // Buildings and streets share one material, so a change to it shows on all of them.
    const MapMaterials materials;
    out.terrain = BuildTerrain(map, rt, materials);
    GameObject* water = Child("Water", rt);
    AddRenderer(water, MapMeshes::Water(map), materials.water);
    water->GetComponent<MeshRenderer>()->castShadows = false;
    BuildTowns(map, rt, materials);

    BuildPoints(map.spawnPoints, "playerSpawnPoints", "SpawnPoint", rt, [](GameObject*) {});
    out.spawnParent = rt->Find("playerSpawnPoints")->gameObject();
    BuildPoints(map.itemPlacers, "ItemPlacers", "ItemPlacer", rt,
                [](GameObject* g) { g->AddComponent<ItemPlacer>(); });
    GameObject* links = Child("JumpLinks", rt);
    int n = 0;
    for (const MapLink& l : map.links) {
        GameObject* g = Child("JumpLink (" + std::to_string(++n) + ")", links->transform());
        g->transform()->SetPosition(l.start);
        NavLink* link = g->AddComponent<NavLink>();
        link->startPoint = Vec3::zero;
        // Relative to the link's object, which stands at the start: from (10, 2, 5) to (10, 0, 8)
        // gives (0, -2, 3).
        link->endPoint = l.end - l.start;
        link->width = 1.f;
        link->bidirectional = l.bidirectional;
    }
    BuildEdge(map, rt);
    GameObject* center = Child("MapCenter", rt);
    center->transform()->SetPosition(map.center);
    out.center = center;
    out.stages = map.zoneStages;
    return out;
}

bool BuildMatchMapNavMesh(Scene& scene, std::string cacheDir) {
    // The system is installed into the current run, so without one the call stops before touching
    // anything.
    if (!Runtime::hasCurrent()) {
        Debug::LogError("Map: no run to build the navigation mesh in");
        return false;
    }
    NavMeshSystem* nav = NavMeshSystem::Install(Runtime::current());
    NavMeshBuildSettings settings;
    settings.cacheDir = std::move(cacheDir);
    // From the map's own geometry: a scene builder calls this before its objects are active,
    // when a scene walk would find no colliders yet.
    if (!nav->Build(MapGeometry::MatchNavInput(scene), settings)) {
        Debug::LogError("Map: the navigation mesh of the match map could not be built");
        return false;
    }
    return true;
}
