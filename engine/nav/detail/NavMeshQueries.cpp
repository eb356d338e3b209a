/*
 * Answers position, path and ray queries on one NavMeshData through a Detour query object. Public
 * calls first snap their points to polygons with FindNearest under a filter chosen by area mask,
 * and then search from there. CalculatePath finds a polygon corridor with FindPolyPath and has
 * StraightPath turn it into corners. FindPolyPath also remembers for a while which ends could not
 * be reached, so repeated requests stay cheap. The query object, the scratch buffers and these
 * memories are shared by the calls, so one instance must not be used from two threads at once.
 */
#include "engine/nav/detail/NavMeshQueries.h"

#include <cfloat>

namespace {
const float* F(const Vector3& v) {
    return &v.x;
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

NavMeshQueries::NavMeshQueries(const NavMeshData& data, int maxNodes)
    : data_(data), detour_(data.detour()), query_(dtAllocNavMeshQuery()) {
    query_->init(&detour_.mesh(), maxNodes > 0 ? maxNodes : kDefaultMaxNodes);
    polys_.resize(kMaxPathPolys);
    // Three floats per corner, for as many corners as StraightPath allows.
    straight_.resize((size_t)kMaxPathPolys * 3);
}

// Builds the filter for a mask on first use and keeps it for later calls.
const dtQueryFilter& NavMeshQueries::Filter(int areaMask) {
    auto it = filters_.find(areaMask);
    if (it != filters_.end()) return it->second;
    return filters_.emplace(areaMask, NavAreas::MakeFilter(areaMask, detour_.costs()))
        .first->second;
}

dtPolyRef NavMeshQueries::FindNearest(const Vector3& p, const Vector3& halfExtents,
                                      const dtQueryFilter& filter, Vector3& nearest) const {
    dtPolyRef ref = 0;
    float pt[3];
    // Detour can succeed without finding a polygon, so the ref is tested as well. nearest is left
    // unchanged when 0 is returned.
    if (dtStatusFailed(query_->findNearestPoly(F(p), F(halfExtents), &filter, &ref, pt)) || !ref)
        return 0;
    nearest = Vector3(pt[0], pt[1], pt[2]);
    return ref;
}

int NavMeshQueries::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(detour_.mesh().getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    // Ids from 16 up are cost areas of links, which have no mask bit, so they read as area 0, as
    // does a bad ref.
    return poly->getArea() < NavAreas::kMaskableAreas ? poly->getArea() : 0;
}

Vector3 NavMeshQueries::NormalOf(dtPolyRef ref) const {
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(detour_.mesh().getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND || poly->vertCount < 3)
        return Vec3::up;
    // Newell's normal over the polygon outline, turned to face up.
    Vector3 n(0);
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* a = &tile->verts[poly->verts[i] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        n.x += (a[1] - b[1]) * (a[2] + b[2]);
        n.y += (a[2] - b[2]) * (a[0] + b[0]);
        n.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    if (n.y < 0) n = -n;
    Vector3 u = Vec3::Normalized(n);
    return u == Vec3::zero ? Vec3::up : u;
}

bool NavMeshQueries::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                    int areaMask) {
    hit = NavMeshHit{};
    if (!(maxDistance > 0) || !Finite(source)) return false;
    Vector3 nearest;
    dtPolyRef ref = FindNearest(source, Vector3(maxDistance), Filter(areaMask), nearest);
    if (!ref) return false;
    float d = Vec3::Distance(source, nearest);
    // The search covers a box, whose corners lie beyond maxDistance: with a limit of 1, a point
    // offset by 0.9 in both x and y is inside the box but 1.27 away.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.mask = (int)NavAreas::FlagsOf(AreaOf(ref));
    hit.normal = NormalOf(ref);
    hit.hit = true;
    return true;
}

void NavMeshQueries::Forget(double now) {
    for (auto it = unreachable_.begin(); it != unreachable_.end();)
        it = it->second.until <= now ? unreachable_.erase(it) : std::next(it);
}

// Writes at most maxPolys refs to out. A count of 0 means no path; partial means the corridor
// stops short, with r.end the point to head for. now must come from the same clock on each call,
// since remembered failures expire by it.
NavPolyPath NavMeshQueries::FindPolyPath(dtPolyRef startRef, const Vector3& startPos,
                                         dtPolyRef endRef, const Vector3& endPos, int areaMask,
                                         dtPolyRef* out, int maxPolys, double now) {
    NavPolyPath r;
    r.end = endPos;
    if (maxPolys < 1) return r;
    if (startRef == endRef) {
        out[0] = startRef;
        r.count = 1;
        return r;
    }
    const dtQueryFilter& filter = Filter(areaMask);
    const int island = detour_.IslandOf(startRef);
    // The start's island is part of the key rather than the start itself, so a failure found from
    // one place also serves other starts on that island.
    const Key key{endRef, areaMask, island};
    auto known = unreachable_.find(key);
    if (known != unreachable_.end() && known->second.until > now) {
        ++stats_.unreachableRecalls;
        // Heads straight for the closest polygon found last time, which avoids searching
        // everything reachable again for an end that cannot be reached.
        const Recall rc = known->second;
        int n = 0;
        query_->findPath(startRef, rc.best, F(startPos), F(rc.bestPos), &filter, out, &n, maxPolys);
        if (n > 0) {
            r.count = n;
            r.partial = true;
            float pt[3];
            // This search may stop short as well, so the end is taken on the last polygon actually
            // reached.
            r.end =
                dtStatusSucceed(query_->closestPointOnPoly(out[n - 1], F(rc.bestPos), pt, nullptr))
                    ? Vector3(pt[0], pt[1], pt[2])
                    : rc.bestPos;
            return r;
        }
        unreachable_.erase(known);  // stale; search afresh
    }

    ++stats_.searches;
    int n = 0;
    dtStatus st =
        query_->findPath(startRef, endRef, F(startPos), F(endPos), &filter, out, &n, maxPolys);
    if (dtStatusFailed(st) || n == 0) return r;
    r.count = n;
    if (out[n - 1] == endRef) return r;
    r.partial = true;
    float pt[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(out[n - 1], F(endPos), pt, nullptr)))
        r.end = Vector3(pt[0], pt[1], pt[2]);
    // A search cut short by its node pool or buffer on one island may just be long:
    // only ends known apart, or searched out completely, are remembered.
    const bool cutShort =
        dtStatusDetail(st, DT_OUT_OF_NODES) || dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
    // Different islands can never connect, so that result is remembered even if the search was cut
    // short. On the same island only a search that ran to completion proves the end unreachable
    // under this filter.
    if (island != detour_.IslandOf(endRef) || !cutShort) {
        // Expired entries are cleared only once the table has grown to 1024, so most calls skip
        // the sweep.
        if (unreachable_.size() >= 1024) Forget(now);
        unreachable_[key] = Recall{out[n - 1], r.end, now + kUnreachableMemorySeconds};
    }
    return r;
}

// Appends to corners without clearing them, so CalculatePath empties the path first.
void NavMeshQueries::StraightPath(const Vector3& startPos, const Vector3& endPos,
                                  const dtPolyRef* polys, int count,
                                  std::vector<Vector3>& corners) {
    int n = 0;
    query_->findStraightPath(F(startPos), F(endPos), polys, count, straight_.data(), nullptr,
                             nullptr, &n, kMaxPathPolys);
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
}

// Returns true for partial paths too, so callers must read path.status to learn whether the target
// was reached. On failure the path is left without corners.
bool NavMeshQueries::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                   NavMeshPath& path, double now) {
    path.ClearCorners();
    if (!Finite(source) || !Finite(target)) return false;
    const dtQueryFilter& filter = Filter(areaMask);
    const Vector3 ext(kEndSearchXZ, kEndSearchY, kEndSearchXZ);
    Vector3 s, t;
    dtPolyRef startRef = FindNearest(source, ext, filter, s);
    dtPolyRef endRef = startRef ? FindNearest(target, ext, filter, t) : 0;
    if (!endRef) return false;
    NavPolyPath r =
        FindPolyPath(startRef, s, endRef, t, areaMask, polys_.data(), kMaxPathPolys, now);
    if (r.count == 0) return false;
    // Aims at r.end instead of t, because on a partial path the target lies outside the corridor.
    StraightPath(s, r.end, polys_.data(), r.count, path.corners);
    if (path.corners.empty()) return false;
    path.status = r.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true when the ray is blocked and false when it reaches the target. Non-finite input also
// gives false, with a hit left at its defaults.
bool NavMeshQueries::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit,
                             int areaMask) {
    hit = NavMeshHit{};
    if (!Finite(source) || !Finite(target)) return false;
    const dtQueryFilter& filter = Filter(areaMask);
    Vector3 s;
    dtPolyRef startRef =
        FindNearest(source, Vector3(kEndSearchXZ, kEndSearchY, kEndSearchXZ), filter, s);
    if (!startRef) {
        hit.position = source;
        hit.hit = true;  // no mesh at the start: stopped at once
        return true;
    }
    float t = 0, normal[3] = {0, 0, 0};
    int n = 0;
    query_->raycast(startRef, F(s), F(target), &filter, &t, normal, polys_.data(), &n,
                    kMaxPathPolys);
    hit.mask = (int)NavAreas::FlagsOf(AreaOf(n > 0 ? polys_[n - 1] : startRef));
    // Detour reports FLT_MAX when no wall was met; otherwise t is the fraction of the way to the
    // target.
    if (t == FLT_MAX) {
        // Reached the target: the point is the target over the last polygon.
        hit.position = target;
        float h;
        if (n > 0 && dtStatusSucceed(query_->getPolyHeight(polys_[n - 1], F(target), &h)))
            hit.position.y = h;
        hit.distance = Vec3::Distance(s, hit.position);
        return false;
    }
    // From x 0 to x 10 with t 0.25 the ray stops at x 2.5. The ray ignores height, so y is then
    // taken from the last polygon where possible.
    hit.position = s + (target - s) * t;
    float h;
    if (n > 0 && dtStatusSucceed(query_->getPolyHeight(polys_[n - 1], F(hit.position), &h)))
        hit.position.y = h;
    hit.normal = Vector3(normal[0], normal[1], normal[2]);
    // Measured from the snapped start s, not from source.
    hit.distance = Vec3::Distance(s, hit.position);
    hit.hit = true;
    return true;
}
