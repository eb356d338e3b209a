#pragma once
// Queries on one built mesh: nearest points, polygon and corner paths, rays. Searches
// are capped by the node pool; ends found unreachable are remembered for a while per
// (target polygon, area mask, start island), so asking again costs one short search to
// the nearest reachable point found the first time. Main thread only.
#include <unordered_map>

#include "engine/nav/NavMeshPath.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/NavMeshDetour.h"

// Result of a polygon path search.
struct NavPolyPath {
    int count = 0;         // polygons written (0: no path)
    Vector3 end{0};        // where the path ends: the target, or the nearest reachable point
    bool partial = false;  // the target was not reached
};

struct NavQueryStats {
    long searches = 0;            // Detour path searches run
    long unreachableRecalls = 0;  // searches avoided by remembering an unreachable end
};

class NavMeshQueries {
  public:
    // Default node pool of a search; an end further than this many polygons is partial.
    static constexpr int kDefaultMaxNodes = 2048;
    // Seconds an unreachable end is remembered.
    static constexpr double kUnreachableMemorySeconds = 10.0;
    // Half size of the box in which path ends are looked up on the mesh (metres).
    static constexpr float kEndSearchXZ = 2.f, kEndSearchY = 4.f;
    static constexpr int kMaxPathPolys = 256;

    // data must outlive the queries.
    explicit NavMeshQueries(const NavMeshData& data, int maxNodes = kDefaultMaxNodes);

    const NavMeshData& data() const { return data_; }
    dtNavMeshQuery& raw() { return *query_; }
    // Filter for an area mask (-1: all). The reference stays valid while this object lives.
    const dtQueryFilter& Filter(int areaMask);

    // Nearest polygon to p inside the box p ± halfExtents; 0 when none. Writes the point.
    dtPolyRef FindNearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                          Vector3& nearest) const;
    // Nearest mesh point within maxDistance (a sphere) on polygons of areaMask.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // Corner path; false (status invalid) when source or target has no mesh near it.
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                       NavMeshPath& path, double now);
    // Walks the mesh from source toward target; true when an edge stops it first (hit has the
    // stop).
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    // Polygon path from a start polygon to an end polygon (both valid), at most maxPolys.
    NavPolyPath FindPolyPath(dtPolyRef startRef, const Vector3& startPos, dtPolyRef endRef,
                             const Vector3& endPos, int areaMask, dtPolyRef* out, int maxPolys,
                             double now);
    // Corners of a polygon path from startPos to endPos, appended to corners.
    void StraightPath(const Vector3& startPos, const Vector3& endPos, const dtPolyRef* polys,
                      int count, std::vector<Vector3>& corners);
    // Area and upward normal of a polygon.
    int AreaOf(dtPolyRef ref) const;
    Vector3 NormalOf(dtPolyRef ref) const;

    const NavQueryStats& stats() const { return stats_; }
    size_t rememberedUnreachable() const { return unreachable_.size(); }

  private:
    struct Key {
        dtPolyRef end;
        int areaMask;
        int island;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return ((size_t)k.end * 0x9E3779B97F4A7C15ull) ^ ((size_t)(unsigned)k.areaMask << 20) ^
                   (size_t)k.island;
        }
    };
    struct Recall {
        dtPolyRef best;
        Vector3 bestPos;
        double until;
    };
    void Forget(double now);

    const NavMeshData& data_;
    const NavMeshData::Detour& detour_;
    DtNavMeshQueryPtr query_;
    std::unordered_map<int, dtQueryFilter> filters_;
    std::unordered_map<Key, Recall, KeyHash> unreachable_;
    std::vector<dtPolyRef> polys_;
    std::vector<float> straight_;
    NavQueryStats stats_;
};
