#pragma once
// The match map as scene objects, and its navigation mesh.
//
//   Map
//     Terrain            tag "Ground": TerrainCollider, MeshFilter + MeshRenderer (coarse grid)
//     Water              MeshFilter + MeshRenderer over the low ground, no collider
//     Towns/<town>/<building>   one merged mesh per building; a child per box with its
//                                BoxCollider ("Wall (n)", "Floor (n)", "Roof (n)", "Ramp (n)")
//     Towns/<town>/Street       kerbs, garden walls, the dock and crates, the same way
//     playerSpawnPoints/SpawnPoint (n)
//     ItemPlacers/ItemPlacer (n)    ItemPlacer markers
//     JumpLinks/JumpLink (n)        NavLink drops, one way
//     MapEdge/Wall (n)              invisible walls along the square's sides
//     MapCenter
// Numbering starts at 1.
#include <string>
#include <vector>

#include "content/map/MapData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Scene;

struct MatchMapObjects {
    Ref<GameObject> root;           // "Map"
    Ref<GameObject> terrain;        // "Terrain"
    Ref<GameObject> center;         // "MapCenter"
    Ref<GameObject> spawnParent;    // "playerSpawnPoints"
    std::vector<ZoneStage> stages;  // the zone's circles, largest first
};

// Creates the map's objects under parent (a root object when null) in the active scene. The
// parent stays at the origin: the terrain and the navigation mesh are laid out in world space.
MatchMapObjects BuildMatchMap(Transform* parent = nullptr);
// Builds the navigation mesh of the map (its terrain, its boxes and the scene's jump links)
// through the current run's NavMeshSystem (installed when missing), read from and written to
// cacheDir when it is not empty. May be called from the scene's builder. False, with a log
// line, when no mesh came out.
bool BuildMatchMapNavMesh(Scene& scene, std::string cacheDir);
