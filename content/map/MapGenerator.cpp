#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include "content/map/MapData.h"
#include "content/map/TerrainField.h"
#include "content/map/TownPlanner.h"
#include "content/map/ValueNoise.h"

namespace {
struct TownSite {
    const char* name;
    Vector2 center;
    float yaw;
};
// Away from the lakes and the northern mountains, and clear of the map centre.
constexpr TownSite kTowns[] = {
    {"Ashford", {-260.f, 110.f}, 0.f},  {"Brindle", {170.f, 170.f}, 90.f},
    {"Cobbton", {-130.f, -330.f}, 0.f}, {"Dunmore", {230.f, -390.f}, 90.f},
    {"Eastwick", {390.f, 40.f}, 90.f},  {"Farrow", {-380.f, -410.f}, 0.f},
    {"Glenholt", {-60.f, 300.f}, 0.f},
};

// Open ground a marker or a spawn may stand on: dry, gentle and clear of every box.
bool GoodOpenGround(const MapData& map, float x, float z, float clearance) {
    if (std::fabs(x) > MapData::kHalf - 15.f || std::fabs(z) > MapData::kHalf - 15.f) return false;
    const float h = map.TerrainHeight(x, z);
    if (h < 0.5f || map.TerrainSlope(x, z) > 15.f) return false;
    const Vector3 p(x, h + 1.f, z);
    for (const MapBox& b : map.boxes) {
        Bounds wb = b.WorldBounds();
        wb.extents += Vector3(clearance, 0.f, clearance);
        if (wb.Contains(p)) return false;
    }
    return true;
}

bool NearTown(const MapData& map, float x, float z, float extra) {
    for (const MapTown& t : map.towns)
        if (std::hypot(x - t.center.x, z - t.center.y) < t.flatRadius + extra) return true;
    return false;
}

void PlaceOpenItems(MapData& map) {
    const float step = 85.f;
    int n = 0;
    for (float gz = -MapData::kHalf + step * 0.5f; gz < MapData::kHalf; gz += step)
        for (float gx = -MapData::kHalf + step * 0.5f; gx < MapData::kHalf; gx += step, ++n) {
            // A few tries per cell, each jittered by the cell's own hash.
            for (int attempt = 0; attempt < 4; ++attempt) {
                const float x = gx + (ValueNoise::Unit(n, attempt, 101u) - 0.5f) * step * 0.6f;
                const float z = gz + (ValueNoise::Unit(n, attempt, 102u) - 0.5f) * step * 0.6f;
                if (NearTown(map, x, z, 0.f) || !GoodOpenGround(map, x, z, 1.f)) continue;
                map.itemPlacers.push_back({x, map.TerrainHeight(x, z) + 0.1f, z});
                break;
            }
        }
}

// First good ground walking out from `from` along `dir`.
bool WalkToGoodGround(const MapData& map, Vector2 from, Vector2 dir, float maxDist, Vector3& out) {
    for (float d = 0.f; d <= maxDist; d += 4.f) {
        const Vector2 p = from + dir * d;
        if (NearTown(map, p.x, p.y, 15.f) || !GoodOpenGround(map, p.x, p.y, 2.f)) continue;
        out = {p.x, map.TerrainHeight(p.x, p.y) + 0.1f, p.y};
        return true;
    }
    return false;
}

void PlaceSpawns(MapData& map) {
    // Two rings around the centre, then one on each lake's shore facing the centre.
    struct Ring {
        int count;
        float radius;
    };
    for (const Ring r : {Ring{20, 390.f}, Ring{8, 200.f}}) {
        for (int i = 0; i < r.count; ++i) {
            const float a = ((float)i + 0.5f + (ValueNoise::Unit(i, r.count, 201u) - 0.5f) * 0.4f) /
                            (float)r.count * 2.f * Mathf::PI;
            const Vector2 dir(std::sin(a), std::cos(a));
            Vector3 p;
            // Walk outward first, then inward, to leave towns and water.
            if (WalkToGoodGround(map, dir * r.radius, dir, 80.f, p) ||
                WalkToGoodGround(map, dir * r.radius, -dir, 150.f, p))
                map.spawnPoints.push_back(p);
        }
    }
    for (const MapLake& l : map.lakes) {
        const Vector2 toCentre = glm::normalize(-l.center);
        Vector3 p;
        if (WalkToGoodGround(map, l.center, toCentre, l.radius * 1.5f, p))
            map.spawnPoints.push_back(p);
    }
}

void PlanZoneStages(MapData& map) {
    // The first circle holds the whole square; each next one lies inside the one before,
    // shifted by a fixed hash so that the end game is not always at the centre.
    const float widths[] = {1500.f, 820.f, 500.f, 300.f, 170.f, 90.f};
    map.zoneStages.push_back({widths[0], {0.f, 0.f}});
    for (int i = 1; i < (int)std::size(widths); ++i) {
        const ZoneStage& prev = map.zoneStages.back();
        const float room = (prev.width - widths[i]) * 0.5f;
        const float shift =
            (i == 1 ? std::min(room, 80.f) : room) * 0.7f * ValueNoise::Unit(i, 3, 301u);
        const float a = ValueNoise::Unit(i, 4, 302u) * 2.f * Mathf::PI;
        map.zoneStages.push_back(
            {widths[i], prev.center + Vector2(std::sin(a), std::cos(a)) * shift});
    }
}

// Drops and markers that landed inside a neighbour's box are moved off the list.
void DropBlocked(MapData& map) {
    // Probed half a metre up, with 0.2 m to spare around.
    const auto blocked = [&](const Vector3& p) {
        return map.InsideBox(p + Vec3::up * 0.5f, -0.2f);
    };
    std::erase_if(map.links, [&](const MapLink& l) { return blocked(l.end) || blocked(l.start); });
    std::erase_if(map.itemPlacers, blocked);
}

// Invisible walls along the square's sides, inside it, so that nothing walks or falls off.
void AddEdgeWalls(MapData& map) {
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (float h : *map.heights) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    lo -= 5.f;
    hi += 40.f;
    const float t = 0.5f, inner = MapData::kHalf - t * 0.5f, y = (lo + hi) * 0.5f;
    const Vector3 alongZ(t, hi - lo, MapData::kSize), alongX(MapData::kSize, hi - lo, t);
    for (const Vector3 c : {Vector3(inner, y, 0), Vector3(-inner, y, 0), Vector3(0, y, inner),
                            Vector3(0, y, -inner)}) {
        MapBox b;
        b.center = c;
        b.size = c.x != 0.f ? alongZ : alongX;
        b.kind = BoxKind::Edge;
        map.boxes.push_back(b);
    }
}

MapBounds ComputeBounds(const MapData& map) {
    MapBounds b;
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (float h : *map.heights) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    for (const MapBox& box : map.boxes) hi = std::max(hi, box.WorldBounds().max().y);
    b.min = {-MapData::kHalf, lo, -MapData::kHalf};
    b.max = {MapData::kHalf, hi, MapData::kHalf};
    return b;
}
}  // namespace

MapData GenerateMatchMap() {
    MapData map;
    for (const TownSite& s : kTowns) {
        MapTown t;
        t.name = s.name;
        t.center = s.center;
        t.flatRadius = TownPlanner::kFlatRadius;
        t.blendRadius = TownPlanner::kBlendRadius;
        map.towns.push_back(t);
    }
    TerrainField field(map.towns);
    map.lakes = field.lakes();
    map.heights = std::make_shared<const std::vector<float>>(field.Sample());
    for (int t = 0; t < (int)map.towns.size(); ++t) TownPlanner::Build(t, kTowns[t].yaw, map);
    // Roads join the towns in a ring around the centre.
    std::vector<Vector2> ring;
    for (const MapTown& t : map.towns) ring.push_back(t.center);
    std::sort(ring.begin(), ring.end(),
              [](Vector2 a, Vector2 b) { return std::atan2(a.x, a.y) < std::atan2(b.x, b.y); });
    for (size_t i = 0; i < ring.size(); ++i)
        map.roads.push_back({ring[i], ring[(i + 1) % ring.size()], 6.f});
    PlaceOpenItems(map);
    PlaceSpawns(map);
    DropBlocked(map);
    map.center = {0.f, map.TerrainHeight(0.f, 0.f), 0.f};
    PlanZoneStages(map);
    map.bounds = ComputeBounds(map);  // of what stands on the ground, before the edge walls
    AddEdgeWalls(map);
    return map;
}

namespace {
// The process's one map: immutable once made, shared by every run.
struct MapSlot {
    std::mutex lock;
    std::unique_ptr<const MapData> map;
    std::atomic<const MapData*> ready{nullptr};
};
MapSlot& Slot() {
    static MapSlot slot;
    return slot;
}
}  // namespace

const MapData& MatchMapData() {
    MapSlot& slot = Slot();
    if (const MapData* map = slot.ready.load(std::memory_order_acquire)) return *map;
    std::lock_guard<std::mutex> g(slot.lock);
    if (!slot.map) {
        slot.map = std::make_unique<const MapData>(GenerateMatchMap());
        slot.ready.store(slot.map.get(), std::memory_order_release);
    }
    return *slot.map;
}

bool MatchMapDataMade() {
    return Slot().ready.load(std::memory_order_acquire) != nullptr;
}

bool AdoptMatchMapData(MapData map) {
    MapSlot& slot = Slot();
    std::lock_guard<std::mutex> g(slot.lock);
    if (slot.map) return false;
    slot.map = std::make_unique<const MapData>(std::move(map));
    slot.ready.store(slot.map.get(), std::memory_order_release);
    return true;
}

const std::vector<ZoneStage>& ZoneStages() {
    return MatchMapData().zoneStages;
}

const MapBounds& MatchMapBounds() {
    return MatchMapData().bounds;
}
