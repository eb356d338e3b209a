/*
 * Paints the match map from above into a pixel canvas, for a PNG file or a minimap texture. Both
 * start from the same ground layers; the PNG adds the navigation mesh, links and markers on top.
 * Ground pictures without those extras are kept per size in one locked table for the process,
 * filled by drawing or by bytes adopted from a cache. Layers are painted over each other, so the
 * order of calls decides what stays visible.
 */
#include "content/map/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "content/map/MapColors.h"
#include "content/map/MapData.h"
#include "content/map/PictureCanvas.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshSystem.h"

namespace {
void DrawTerrain(const MapData& map, PictureCanvas& c) {
    const Vector3 sun = Vec3::Normalized({-0.5f, 0.8f, 0.4f});
    for (int py = 0; py < c.size(); ++py)
        for (int px = 0; px < c.size(); ++px) {
            const Vector2 w = c.ToWorld(px, py);
            const float h = map.TerrainHeight(w.x, w.y);
            const float shade =
                0.55f + 0.45f * std::max(0.f, Vec3::Dot(map.TerrainNormal(w.x, w.y), sun));
            Color col = MapColors::Terrain(h);
            col = {col.r * shade, col.g * shade, col.b * shade, 1.f};
            // Below height 0 the water colour is mixed in, more with depth, up to 0.85 from 10 m
            // down; at 4 m it is 0.55 + 0.3 * 0.4 = 0.67.
            if (h < 0.f)
                col =
                    Color::Lerp(col, MapColors::Water(), 0.55f + 0.3f * Mathf::Clamp01(-h / 10.f));
            c.Set(px, py, col);
        }
}

void DrawBoxes(const MapData& map, PictureCanvas& c) {
    // Lowest first, so that roofs cover the floors and walls below them.
    std::vector<const MapBox*> order;
    for (const MapBox& b : map.boxes)
        if (b.kind != BoxKind::Edge) order.push_back(&b);
    // Stable, so boxes with equal tops keep the map's order and the picture comes out the same
    // each time.
    std::stable_sort(order.begin(), order.end(), [](const MapBox* a, const MapBox* b) {
        return a->WorldBounds().max().y < b->WorldBounds().max().y;
    });
    for (const MapBox* b : order) {
        Vector2 q[4];
        const Vector3 h = b->size * 0.5f;
        const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            // Corners are taken at half height, so a tilted box is drawn by the outline of its
            // middle plane.
            const Vector3 p = b->center + b->rotation * Vector3(sx[i] * h.x, 0.f, sz[i] * h.z);
            q[i] = {p.x, p.z};
        }
        const Color col = MapColors::ForKind(b->kind);
        c.FillTriangle(q[0], q[1], q[2], col);
        c.FillTriangle(q[0], q[2], q[3], col);
    }
}

void DrawRoads(const MapData& map, PictureCanvas& c) {
    for (const MapRoad& r : map.roads) {
        // In 4 m pieces, left out where the road runs under water.
        const int pieces = std::max(1, (int)(glm::length(r.b - r.a) / 4.f));
        for (int i = 0; i < pieces; ++i) {
            const Vector2 a = r.a + (r.b - r.a) * ((float)i / (float)pieces);
            const Vector2 b = r.a + (r.b - r.a) * ((float)(i + 1) / (float)pieces);
            if (map.TerrainHeight((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f) < 0.f) continue;
            c.Line(a, b, MapColors::Road(), r.width * (float)c.size() / MapData::kSize);
        }
    }
}

void DrawGround(const MapData& map, PictureCanvas& c) {
    DrawTerrain(map, c);
    DrawRoads(map, c);
    DrawBoxes(map, c);
}

void DrawNavMesh(const NavMeshData& mesh, PictureCanvas& c) {
    const Color tint(0.1f, 0.9f, 0.9f, 0.28f), linkTint(0.3f, 0.6f, 1.f, 0.28f);
    mesh.ForEachPolygon([&](const NavMeshPolygon& poly) {
        auto vert = [&](int i) { return Vector2(poly.vertices[i].x, poly.vertices[i].z); };
        // A slightly different tint per polygon, so that their edges show.
        const float k = 0.85f + 0.15f * (float)((poly.index * 7 + poly.tile * 3) % 5) / 4.f;
        const Color col(tint.r * k, tint.g * k, tint.b * k, poly.area == 0 ? tint.a : linkTint.a);
        // A fan from vertex 0, which needs convex polygons: 5 vertices give 3 triangles.
        for (int i = 2; i < poly.vertexCount; ++i)
            c.FillTriangle(vert(0), vert(i - 1), vert(i), col);
    });
}
}  // namespace

bool WriteMapPicture(const std::string& pngPath, int size, const NavMeshData* navMesh) {
    if (size < 16 || size > 8192) {
        Debug::LogError("Map picture: size " + std::to_string(size) + " is out of 16..8192");
        return false;
    }
    const MapData& map = MatchMapData();
    PictureCanvas c(size, MapData::kHalf);
    DrawGround(map, c);
    if (navMesh) DrawNavMesh(*navMesh, c);
    // Markers grow with pictures above 1024 pixels but do not shrink below that: 4096 gives 4, 512
    // gives 1.
    const float px = std::max(1.f, (float)size / 1024.f);
    for (const MapLink& l : map.links) {
        c.Line({l.start.x, l.start.z}, {l.end.x, l.end.z}, MapColors::Link(), 1.5f * px);
        c.Dot({l.end.x, l.end.z}, 1.5f * px, MapColors::Link());
    }
    for (const Vector3& p : map.itemPlacers) c.Dot({p.x, p.z}, 2.f * px, MapColors::ItemMarker());
    for (const Vector3& p : map.spawnPoints) c.Dot({p.x, p.z}, 4.f * px, MapColors::SpawnPoint());
    c.Dot({map.center.x, map.center.z}, 4.f * px, Color::white());
    return c.WritePng(pngPath);
}

bool WriteMapPicture(const std::string& pngPath, int size) {
    const NavMeshSystem* nav = NavMeshSystem::Current();
    const NavMeshData* mesh = nav ? nav->data() : nullptr;
    if (!mesh)
        Debug::LogWarning("Map picture: no navigation mesh is built; drawing the map without it");
    return WriteMapPicture(pngPath, size, mesh);
}

namespace {
// Ground pictures by size, drawn or read back once: immutable content shared by every run.
struct GroundPictures {
    std::mutex lock;
    std::map<int, std::vector<uint8_t>> rgb;
};
GroundPictures& Grounds() {
    static GroundPictures g;
    return g;
}

PictureCanvas GroundCanvas(int size) {
    PictureCanvas c(std::clamp(size, 16, 8192), MapData::kHalf);
    GroundPictures& g = Grounds();
    // Held through the drawing, so a second caller for the same size waits and then finds it
    // stored. MatchMapData may take the map's own lock inside, so nothing holding that lock may
    // ask for a ground picture.
    std::lock_guard<std::mutex> lock(g.lock);
    auto it = g.rgb.find(c.size());
    if (it != g.rgb.end()) {
        c.SetRgb(it->second);
    } else {
        DrawGround(MatchMapData(), c);
        g.rgb.emplace(c.size(), c.rgb());
    }
    return c;
}
}  // namespace

std::shared_ptr<Texture> MapGroundTexture(int size) {
    return GroundCanvas(size).ToTexture("MiniMap");
}

// The length follows the clamped size: asking for 10 gives 16 * 16 * 3 = 768 bytes, which
// AdoptMapGround accepts only as size 16.
std::vector<char> EncodeMapGround(int size) {
    const PictureCanvas c = GroundCanvas(size);
    return std::vector<char>(c.rgb().begin(), c.rgb().end());
}

bool AdoptMapGround(int size, std::span<const char> bytes, std::string& error) {
    // The range is checked first, so a negative size never reaches the product. At three bytes per
    // pixel, size 1024 needs 3145728 bytes.
    if (size < 16 || size > 8192 || bytes.size() != (size_t)size * size * 3) {
        error = "the picture is not " + std::to_string(size) + " pixels square";
        return false;
    }
    GroundPictures& g = Grounds();
    std::lock_guard<std::mutex> lock(g.lock);
    // A picture already stored for this size is left alone by emplace, and the call still returns
    // true.
    g.rgb.emplace(size, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return true;
}
