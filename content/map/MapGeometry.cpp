/*
 * Turns the map's plain data into input for physics and for the navigation mesh. NavInput gathers
 * triangles and links at once, while MatchNavInput hands over a key, the links and a callback that
 * can append the triangles later. Both read links from the scene, so the link objects must exist
 * before the call.
 */
#include "content/map/MapGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSceneGeometry.h"

namespace MapGeometry {
std::shared_ptr<HeightfieldData> Heightfield(const MapData& map) {
    auto data = std::make_shared<HeightfieldData>();
    data->resolution = MapData::kResolution;
    data->size = {MapData::kSize, map.bounds.max.y - map.bounds.min.y, MapData::kSize};
    data->origin = {-MapData::kHalf, 0.f, -MapData::kHalf};
    data->heights = *map.heights;
    return data;
}

void AppendNavGeometry(const MapData& map, NavMeshBuildInput& input) {
    NavMeshSceneGeometry::AppendHeightfield(*Heightfield(map), input);
    for (const MapBox& b : map.boxes) {
        const Matrix4x4 m = glm::translate(Matrix4x4(1.f), b.center) * glm::mat4_cast(b.rotation);
        NavMeshSceneGeometry::AppendBox(m, Vec3::zero, b.size, input);
    }
}

std::vector<NavMeshLinkInput> NavLinks(const Scene& scene) {
    std::vector<NavMeshLinkInput> links;
    // The runtime is asked only when one exists, so without a run just the active objects' links
    // are taken.
    const bool building = Runtime::hasCurrent();
    scene.ForEach([&](GameObject* g) {
        const bool live =
            g->activeInHierarchy() || (building && Runtime::current().IsUnderConstruction(g));
        if (!live) return;
        for (NavLink* link : g->GetComponents<NavLink>())
            if (link->enabled()) links.push_back(link->ToBuildInput());
    });
    return links;
}

NavMeshBuildInput NavInput(const MapData& map, const Scene& scene) {
    NavMeshBuildInput input;
    AppendNavGeometry(map, input);
    input.links = NavLinks(scene);
    return input;
}

NavMeshKeyedInput MatchNavInput(const Scene& scene) {
    NavMeshKeyedInput input;
    // The key stands for the triangles, so a change to the map's heights or boxes needs a new
    // version, or a mesh cached from the old ones still matches.
    input.geometryKey = kMatchMapVersion;
    input.links = NavLinks(scene);
    input.addGeometry = [](NavMeshBuildInput& in) { AppendNavGeometry(MatchMapData(), in); };
    return input;
}
}  // namespace MapGeometry
