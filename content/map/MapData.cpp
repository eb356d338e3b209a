/*
 * Answers height, slope and containment queries on the map. Box tests carry the point or ray into
 * the box's own frame, where the box is axis-aligned. Terrain queries all end in Sample, so
 * heights must be set before any of them. SurfaceHeight joins both sides, and like InsideBox it
 * scans the whole box list on each call.
 */
#include "content/map/MapData.h"

#include <algorithm>
#include <cmath>

Bounds MapBox::WorldBounds() const {
    Bounds b(center, Vector3(0));
    const Vector3 h = size * 0.5f;
    // The three low bits of i pick the signs: 5 is binary 101, giving +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        b.Encapsulate(center + rotation * corner);
    }
    return b;
}

float MapBox::TopBelow(float x, float z, float fromY) const {
    // Slab test of the downward ray in the box's own frame.
    const Quaternion inv = Quat::Inverse(rotation);
    const Vector3 o = inv * (Vector3(x, fromY, z) - center);
    const Vector3 d = inv * Vec3::down;
    const Vector3 h = size * 0.5f;
    // Starting at 0 ignores what lies above fromY; a ray that starts inside the box yields fromY
    // itself.
    float tNear = 0.f, tFar = Mathf::Infinity;
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of faces, so dividing is no use: it misses unless it
        // starts between them.
        if (std::fabs(d[a]) < 1e-7f) {
            if (o[a] < -h[a] || o[a] > h[a]) return -Mathf::Infinity;
            continue;
        }
        float t0 = (-h[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return -Mathf::Infinity;
    }
    return fromY - tNear;
}

bool MapBox::Contains(const Vector3& p, float margin) const {
    const Vector3 local = Quat::Inverse(rotation) * (p - center);
    // A margin of half a side or more leaves no inside; points exactly on a face count as outside.
    const Vector3 h = size * 0.5f - Vector3(margin);
    return std::fabs(local.x) < h.x && std::fabs(local.y) < h.y && std::fabs(local.z) < h.z;
}

float MapData::Sample(int ix, int iz) const {
    ix = Mathf::Clamp(ix, 0, kResolution - 1);
    iz = Mathf::Clamp(iz, 0, kResolution - 1);
    return (*heights)[(size_t)iz * kResolution + ix];
}

float MapData::TerrainHeight(float x, float z) const {
    const float gx = Mathf::Clamp((x + kHalf) / kCell, 0.f, (float)(kResolution - 1));
    const float gz = Mathf::Clamp((z + kHalf) / kCell, 0.f, (float)(kResolution - 1));
    // Stops one short of the last sample so that ix + 1 exists; at the far edge ix is 511 and fx
    // is 1.
    const int ix = std::min((int)gx, kResolution - 2), iz = std::min((int)gz, kResolution - 2);
    const float fx = gx - (float)ix, fz = gz - (float)iz;
    const float h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1);
    // Where fx + fz is 1, both formulas reduce to h10 * fx + h01 * fz, so the surface has no step
    // along the diagonal.
    if (fx + fz <= 1.f) {
        const float h00 = Sample(ix, iz);
        return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    }
    const float h11 = Sample(ix + 1, iz + 1);
    return h11 + (h01 - h11) * (1.f - fx) + (h10 - h11) * (1.f - fz);
}

Vector3 MapData::TerrainNormal(float x, float z) const {
    const float e = kCell * 0.5f;
    const float dx = TerrainHeight(x + e, z) - TerrainHeight(x - e, z);
    const float dz = TerrainHeight(x, z + e) - TerrainHeight(x, z - e);
    return Vec3::Normalized(Vector3(-dx, 2.f * e, -dz));
}

float MapData::TerrainSlope(float x, float z) const {
    return Vec3::Angle(TerrainNormal(x, z), Vec3::up);
}

float MapData::SurfaceHeight(float x, float z, float fromY) const {
    float best = TerrainHeight(x, z);
    // Ground above the start is not below it; with no box under the point either, the result stays
    // minus infinity.
    if (best > fromY) best = -Mathf::Infinity;
    for (const MapBox& b : boxes) best = std::max(best, b.TopBelow(x, z, fromY));
    return best;
}

bool MapData::InsideBox(const Vector3& p, float margin) const {
    for (const MapBox& b : boxes)
        if (b.Contains(p, margin)) return true;
    return false;
}
