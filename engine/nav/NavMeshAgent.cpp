/*
 * Moves an agent over the mesh inside a Detour polygon corridor. Place puts it on the mesh, Plan
 * fills the corridor toward a destination, and Step takes in outside moves of the transform, then
 * walks the corridor or crosses an off-mesh link. They share one State, where meshVersion ties the
 * corridor to a mesh and writtenVersion tells the agent's own transform writes from the game's.
 * Placing must come before planning, since a search starts at the corridor's first polygon.
 */
#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/detail/NavMeshQueries.h"

namespace {
// A new destination this close to the planned one moves the path's end instead of searching.
constexpr float kRepathTolerance = 0.5f;
// A transform moved further than this from the agent is placed anew instead of slid there.
constexpr float kResyncDistance = 2.f;
// How far (horizontally) an agent may be from its mesh point when placed.
constexpr float kPlaceXZ = 1.f;
// An agent this close to a link start begins to cross.
constexpr float kLinkTrigger = 0.05f;
// Frames between checks that the corridor is still usable.
constexpr int kValidityCheckFrames = 30;
// Corners looked ahead in one step; a longer path shows its end or next link only once that is
// among these.
constexpr int kMaxCorners = 4;

// Detour takes points as float[3], so this relies on x, y and z lying next to each other in
// Vector3.
const float* F(const Vector3& v) {
    return &v.x;
}
Vector3 V(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}
// Ignores height, so a link start slightly above or below the agent still counts as reached.
float Dist2D(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

struct NavMeshAgent::State {
    dtPathCorridor corridor;
    uint32_t meshVersion = 0;     // mesh the agent is placed on; 0: not placed
    Vector3 pos{0};               // on the mesh
    uint64_t writtenVersion = 0;  // transform version after the agent's last write
    uint32_t triedMesh = 0;       // last failed placement: mesh and transform versions
    uint64_t triedTransform = 0;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vector3 destination{0};  // as last asked
    Vector3 planned{0};      // the destination of the last search
    Vector3 velocity{0}, desired{0};
    // Speed reached so far; it ramps toward the wanted speed by acceleration and drops to 0 at
    // each halt.
    float curSpeed = 0;
    // Corner list built on demand by the const path(), hence mutable.
    mutable NavMeshPath path;
    mutable bool pathDirty = true;
    bool onLink = false;
    bool replanAfterLink = false;
    Vector3 linkStart{0}, linkEnd{0};
    float linkTravelled = 0;
    ObjectId linkOwner;
    int searches = 0;
    int checkIn = kValidityCheckFrames;
    // The corridor needs its polygon buffer before the first reset or setCorridor. The size
    // matches the array Plan fills, so a full search result fits.
    State() { corridor.init(NavMeshQueries::kMaxPathPolys); }
};

NavMeshAgent::StateHolder::StateHolder() : s(std::make_unique<State>()) {}
// The source is ignored on purpose: the corridor owns a raw buffer, and two agents must not share
// one.
NavMeshAgent::StateHolder::StateHolder(const StateHolder&) : s(std::make_unique<State>()) {}
NavMeshAgent::StateHolder& NavMeshAgent::StateHolder::operator=(const StateHolder&) {
    s = std::make_unique<State>();
    return *this;
}
// Defined here because unique_ptr can only delete State where the type is complete.
NavMeshAgent::StateHolder::~StateHolder() = default;

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    if (registered_)
        if (NavMeshSystem* sys = NavMeshSystem::Current()) sys->Unregister(this);
}

void NavMeshAgent::OnEnable() {
    st_.s->meshVersion = 0;  // placed again at the transform on the next step
    if (NavMeshSystem* sys = NavMeshSystem::Current()) sys->Register(this);
}

// Drops path, link and placement. The corridor keeps its old polygons, but with meshVersion at 0
// it is not used until Place resets it.
void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* sys = NavMeshSystem::Current()) sys->Unregister(this);
    State& s = *st_.s;
    s.hasPath = false;
    s.status = NavMeshPathStatus::PathInvalid;
    s.onLink = false;
    s.velocity = s.desired = Vec3::zero;
    s.curSpeed = 0;
    s.meshVersion = 0;
    s.pathDirty = true;
}

// Inverse of the position written back to the transform: with baseOffset 1, a transform at height
// 3 stands on a mesh point at height 2.
Vector3 NavMeshAgent::MeshPointOfTransform() const {
    return transform()->position() - Vec3::up * baseOffset;
}

// A change of the system's mesh version unplaces the agent by itself, as the corridor's polygon
// references belong to the mesh it was placed on.
bool NavMeshAgent::Placed(NavMeshSystem* sys) const {
    return sys && sys->hasMesh() && st_.s->meshVersion == sys->meshVersion();
}

// Clears path and link state before searching, so a failure leaves the agent unplaced and without
// a path. The destination field survives, but hasPath does not: callers that want to plan again
// must read it first.
bool NavMeshAgent::Place(NavMeshSystem& sys, const Vector3& meshPos) {
    State& s = *st_.s;
    s.meshVersion = 0;
    s.hasPath = false;
    s.status = NavMeshPathStatus::PathInvalid;
    s.onLink = false;
    s.velocity = s.desired = Vec3::zero;
    s.curSpeed = 0;
    s.pathDirty = true;
    NavMeshQueries* q = sys.queries();
    if (!q) return false;
    Vector3 nearest;
    // The vertical reach is the agent's height but at least 1: a height of 1.8 searches 1.8, a
    // height of 0.5 searches 1.
    dtPolyRef ref = q->FindNearest(meshPos, Vector3(kPlaceXZ, std::max(1.f, height), kPlaceXZ),
                                   q->Filter(areaMask), nearest);
    // Noted so that Step does not repeat the same search each frame while neither mesh nor
    // transform has changed.
    s.triedMesh = sys.meshVersion();
    s.triedTransform = transform()->worldVersion();
    if (!ref) return false;
    s.corridor.reset(ref, F(nearest));
    s.pos = nearest;
    s.meshVersion = sys.meshVersion();
    if (updatePosition) {
        transform()->SetPosition(s.pos + Vec3::up * baseOffset);
        // Without this, SyncFromTransform would take the agent's own write for a move by the game.
        s.writtenVersion = transform()->worldVersion();
    }
    return true;
}

bool NavMeshAgent::EnsurePlaced(NavMeshSystem& sys) {
    if (Placed(&sys)) return true;
    return Place(sys, MeshPointOfTransform());
}

// Needs a placed agent. The path fields are written only after the search succeeds, so a false
// return leaves the former path and destination in force.
bool NavMeshAgent::Plan(NavMeshSystem& sys, const Vector3& target) {
    State& s = *st_.s;
    NavMeshQueries* q = sys.queries();
    const dtQueryFilter& filter = q->Filter(areaMask);
    Vector3 end;
    dtPolyRef endRef =
        q->FindNearest(target,
                       Vector3(NavMeshQueries::kEndSearchXZ, NavMeshQueries::kEndSearchY,
                               NavMeshQueries::kEndSearchXZ),
                       filter, end);
    if (!endRef) return false;
    dtPolyRef polys[NavMeshQueries::kMaxPathPolys];
    ++s.searches;
    NavPolyPath r = q->FindPolyPath(s.corridor.getFirstPoly(), s.pos, endRef, end, areaMask, polys,
                                    NavMeshQueries::kMaxPathPolys, Time::timeAsDouble());
    if (r.count == 0) return false;
    // The corridor ends at the point the search reached, which for a partial path is short of the
    // target; the requested target is kept separately below.
    s.corridor.setCorridor(F(r.end), polys, r.count);
    s.hasPath = true;
    s.status = r.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    s.destination = s.planned = target;
    s.pathDirty = true;
    s.replanAfterLink = false;
    s.checkIn = kValidityCheckFrames;
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMeshSystem* sys = NavMeshSystem::Current();
    if (!sys || !sys->hasMesh() || !isActiveAndEnabled() || !std::isfinite(target.x) ||
        !std::isfinite(target.y) || !std::isfinite(target.z))
        return false;
    // OnEnable may have run while no system was current, so registration is asked for again here.
    sys->Register(this);
    if (!EnsurePlaced(*sys)) return false;
    State& s = *st_.s;
    // No search during a crossing: the target is only stored and FinishLink plans toward it. True
    // here therefore does not mean that the target can be reached.
    if (s.onLink) {
        s.destination = target;
        s.replanAfterLink = true;
        return true;
    }
    // Measured from the last searched target, not the last requested one, so small shifts cannot
    // add up unnoticed. Targets 0.3 and then 0.6 away from the planned one give first a moved end,
    // then a new search.
    if (s.hasPath && Vec3::Distance(target, s.planned) <= kRepathTolerance) {
        s.destination = target;
        // A partial path does not end at the target, so its end is left alone and only the
        // destination is updated.
        if (s.status == NavMeshPathStatus::PathComplete) {
            s.corridor.moveTargetPosition(F(target), &sys->queries()->raw(),
                                          &sys->queries()->Filter(areaMask));
            s.pathDirty = true;
        }
        return true;
    }
    return Plan(*sys, target);
}

void NavMeshAgent::SyncFromTransform(NavMeshSystem& sys) {
    State& s = *st_.s;
    // An equal version means nobody has moved the transform since the agent's last write. With
    // updatePosition off the transform does not steer the agent at all.
    if (!updatePosition || transform()->worldVersion() == s.writtenVersion) return;
    // The game moved the transform: follow it along the mesh, or place anew when far.
    Vector3 p = MeshPointOfTransform();
    s.writtenVersion = transform()->worldVersion();
    if (Vec3::Distance(p, s.pos) > kResyncDistance) {
        // Read before Place, which clears hasPath.
        const bool had = s.hasPath;
        const Vector3 dest = s.destination;
        if (Place(sys, p) && had) Plan(sys, dest);
        return;
    }
    // Slides along the surface from the old point, so a wall in between holds the agent back; the
    // resulting point is read from the corridor, not taken from the transform.
    s.corridor.movePosition(F(p), &sys.queries()->raw(), &sys.queries()->Filter(areaMask));
    s.pos = V(s.corridor.getPos());
    s.pathDirty = true;
}

void NavMeshAgent::WriteTransform(float dt) {
    State& s = *st_.s;
    Transform* t = transform();
    if (updatePosition) t->SetPosition(s.pos + Vec3::up * baseOffset);
    if (updateRotation) {
        Vector3 flat(s.velocity.x, 0, s.velocity.z);
        // Below 0.01 m/s the heading is kept, since a near-zero vector gives no usable direction.
        // Otherwise the turn is capped: 120 degrees/s over a 0.02 s step allows 2.4 degrees.
        if (Vec3::SqrMagnitude(flat) > 1e-4f)
            t->SetRotation(
                Quat::RotateTowards(t->rotation(), Quat::LookRotation(flat), angularSpeed * dt));
    }
    // Taken after both writes, so that the rotation is covered as well as the position.
    s.writtenVersion = t->worldVersion();
}

void NavMeshAgent::Step(NavMeshSystem& sys, float dt) {
    State& s = *st_.s;
    // hasPath and destination stay as they are, which lets the agent plan again once a mesh is
    // back.
    if (!sys.hasMesh()) {
        s.meshVersion = 0;
        s.velocity = s.desired = Vec3::zero;
        return;
    }
    if (s.meshVersion != sys.meshVersion()) {
        // First step on this mesh: place at the transform (retried only when something moved),
        // then plan again toward the destination the agent had.
        if (s.triedMesh == sys.meshVersion() && s.triedTransform == transform()->worldVersion())
            return;
        const bool had = s.hasPath || s.replanAfterLink;
        const Vector3 dest = s.destination;
        if (!Place(sys, MeshPointOfTransform())) return;
        if (had) Plan(sys, dest);
    } else if (!s.onLink) {
        // Skipped on a link, so a game that animates the transform across by hand is not pulled
        // back onto the mesh.
        SyncFromTransform(sys);
        // Syncing may have tried to place the agent anew and failed.
        if (!Placed(&sys)) return;
    }
    // Placement and syncing still happen at zero dt; everything below divides by dt or moves by
    // it.
    if (dt <= 0) return;
    if (s.onLink) {
        if (!autoTraverseOffMeshLink) {
            s.velocity = s.desired = Vec3::zero;
            return;
        }
        const float len = Vec3::Distance(s.linkStart, s.linkEnd);
        // Links are crossed at full speed without acceleration: 7 m at 3.5 m/s takes 2 s.
        s.linkTravelled += speed * dt;
        if (s.linkTravelled >= len) {
            FinishLink(sys);
            return;
        }
        Vector3 prev = s.pos;
        s.pos = Vec3::Lerp(s.linkStart, s.linkEnd, s.linkTravelled / std::max(len, 1e-4f));
        s.velocity = s.desired = (s.pos - prev) / dt;
        WriteTransform(dt);
        return;
    }
    Walk(sys, dt);
}

// One step along the corridor: find the next corners, work out how far the agent may go, spend
// that distance corner by corner, then let the corridor settle the point on the mesh.
void NavMeshAgent::Walk(NavMeshSystem& sys, float dt) {
    State& s = *st_.s;
    NavMeshQueries* q = sys.queries();
    const dtQueryFilter& filter = q->Filter(areaMask);
    if (!s.hasPath || isStopped) {
        s.curSpeed = 0;
        s.velocity = s.desired = Vec3::zero;
        return;
    }
    if (--s.checkIn <= 0) {
        s.checkIn = kValidityCheckFrames;
        // Looks at the first 16 polygons only. A changed areaMask can make them fail the filter;
        // if no new path is found either, the path is dropped.
        if (!s.corridor.isValid(16, &q->raw(), &filter) && !Plan(sys, s.destination)) {
            ResetPath();
            return;
        }
    }
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int n = s.corridor.findCorners(verts, flags, refs, kMaxCorners, &q->raw(), &filter);
    if (n == 0) {  // at the end
        s.curSpeed = 0;
        s.velocity = s.desired = Vec3::zero;
        return;
    }
    if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) && Dist2D(s.pos, V(verts)) < kLinkTrigger) {
        BeginLink(sys, refs[0]);
        return;
    }
    // Standing on a link start, Detour may already list the corner past the link.
    if (dtPolyRef linkRef = LinkUnderfoot(sys)) {
        BeginLink(sys, linkRef);
        return;
    }
    // Detour cuts the list after a link start, so checking the last corner is enough. With neither
    // flag set, the path goes on past the list and the step has no limit.
    const bool endInList = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    const bool linkAhead = (flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
    float along = 0;
    Vector3 prev = s.pos;
    for (int i = 0; i < n; ++i) {
        along += Vec3::Distance(prev, V(verts + i * 3));
        prev = V(verts + i * 3);
    }
    float limit = INFINITY;  // how far the agent may go this step
    float desiredSpeed = speed;
    if (endInList) {
        limit = std::max(0.f, along - stoppingDistance);
        // Highest speed that still stops within limit, from v² = 2·a·d: at acceleration 8 with
        // 0.25 m left it is 2 m/s, with 1 m left 4, capped to the default speed of 3.5.
        if (autoBraking) desiredSpeed = std::min(speed, std::sqrt(2.f * acceleration * limit));
        if (limit <= 1e-3f) desiredSpeed = 0;
    } else if (linkAhead) {
        // Stops the step at the link start, without braking for it.
        limit = along;
    }
    s.curSpeed = Mathf::MoveTowards(s.curSpeed, desiredSpeed, acceleration * dt);
    float left = std::min(s.curSpeed * dt, limit);
    s.desired = Vec3::Normalized(V(verts) - s.pos) * desiredSpeed;

    Vector3 p = s.pos;
    bool reachedLink = false;
    for (int i = 0; i < n && left > 0; ++i) {
        Vector3 c = V(verts + i * 3);
        float d = Vec3::Distance(p, c);
        // Spare distance carries over a corner: with 0.5 to go and a corner 0.2 away, 0.3 is spent
        // toward the next one. The division below cannot hit zero, as d is greater than left
        // there.
        if (left >= d) {
            p = c;
            left -= d;
            // If rounding leaves the agent just short of the link start, the distance checks at
            // the top catch it on the next step.
            reachedLink = linkAhead && i == n - 1;
        } else {
            p += (c - p) * (left / d);
            left = 0;
        }
    }
    // Keeps the point on the surface and trims polygons already passed. Velocity comes from the
    // settled point, so it shows the real movement, not the wanted one.
    s.corridor.movePosition(F(p), &q->raw(), &filter);
    Vector3 np = V(s.corridor.getPos());
    s.velocity = (np - s.pos) / dt;
    s.pos = np;
    s.pathDirty = true;
    WriteTransform(dt);
    if (reachedLink) BeginLink(sys, refs[n - 1]);
}

// Returns unsigned long long because the header does not include Detour's polygon reference type.
unsigned long long NavMeshAgent::LinkUnderfoot(NavMeshSystem& sys) const {
    const State& s = *st_.s;
    if (s.corridor.getPathCount() < 2) return 0;
    const dtNavMesh& mesh = sys.queries()->data().detour().mesh();
    const dtPolyRef from = s.corridor.getPath()[0], next = s.corridor.getPath()[1];
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(next, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return 0;
    float sp[3], ep[3];
    // Passing the polygon the agent comes from orders the ends by direction of travel, so sp is
    // the near end even when the link is crossed backwards.
    if (dtStatusFailed(mesh.getOffMeshConnectionPolyEndPoints(from, next, sp, ep))) return 0;
    return Dist2D(s.pos, V(sp)) < kLinkTrigger ? next : 0;
}

void NavMeshAgent::BeginLink(NavMeshSystem& sys, unsigned long long linkRef) {
    State& s = *st_.s;
    NavMeshQueries* q = sys.queries();
    dtPolyRef refs[2];
    float sp[3], ep[3];
    // Fails when the link is not in the corridor; then a fresh search is tried, and the path is
    // dropped if that fails too.
    if (!s.corridor.moveOverOffmeshConnection((dtPolyRef)linkRef, refs, sp, ep, &q->raw())) {
        if (!Plan(sys, s.destination)) ResetPath();
        return;
    }
    s.onLink = true;
    s.linkStart = V(sp);
    s.linkEnd = V(ep);
    s.linkTravelled = 0;
    // Cleared first, so a failed lookup cannot leave the owner of the previous link.
    s.linkOwner = {};
    if (const dtOffMeshConnection* con =
            q->data().detour().mesh().getOffMeshConnectionByRef((dtPolyRef)linkRef))
        s.linkOwner = q->data().LinkOwner(con->userId);
    s.curSpeed = 0;
    s.velocity = s.desired = Vec3::zero;
    s.pathDirty = true;
}

void NavMeshAgent::FinishLink(NavMeshSystem& sys) {
    State& s = *st_.s;
    s.onLink = false;
    s.pos = s.linkEnd;
    // The corridor now starts with the link polygon; continue from the polygon after it.
    const int n = s.corridor.getPathCount();
    std::vector<dtPolyRef> rest(s.corridor.getPath() + std::min(n, 1), s.corridor.getPath() + n);
    const Vector3 target = V(s.corridor.getTarget());
    if (!rest.empty()) {
        s.corridor.reset(rest[0], F(s.pos));
        s.corridor.setCorridor(F(target), rest.data(), (int)rest.size());
    } else if (!Place(sys, s.pos)) {
        return;
    }
    s.velocity = s.desired = Vec3::zero;
    s.pathDirty = true;
    if (updatePosition) {
        transform()->SetPosition(s.pos + Vec3::up * baseOffset);
        s.writtenVersion = transform()->worldVersion();
    }
    // A destination set during the crossing was only stored; search for it now. Plan clears the
    // flag when it succeeds.
    if (s.replanAfterLink) Plan(sys, s.destination);
}

// Ignored off a link or once the mesh has changed. During an automatic crossing it ends the
// crossing early at the link's far end.
void NavMeshAgent::CompleteOffMeshLink() {
    NavMeshSystem* sys = NavMeshSystem::Current();
    if (!sys || !st_.s->onLink || !Placed(sys)) return;
    FinishLink(*sys);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMeshSystem* sys = NavMeshSystem::Current();
    if (!sys || !sys->hasMesh()) return false;
    // Look first, so a failed warp leaves the agent where it was.
    NavMeshQueries* q = sys->queries();
    Vector3 nearest;
    if (!q->FindNearest(position - Vec3::up * baseOffset,
                        Vector3(kPlaceXZ, std::max(1.f, height), kPlaceXZ), q->Filter(areaMask),
                        nearest))
        return false;
    if (!Place(*sys, nearest)) return false;
    // Written even with updatePosition off, since a warp is an explicit request to move the
    // object.
    transform()->SetPosition(st_.s->pos + Vec3::up * baseOffset);
    st_.s->writtenVersion = transform()->worldVersion();
    return true;
}

// Keeps the agent placed: the corridor shrinks to the polygon it stands on. Without a path,
// destination() then reports the transform position, unless a link is being crossed.
void NavMeshAgent::ResetPath() {
    State& s = *st_.s;
    s.hasPath = false;
    s.status = NavMeshPathStatus::PathInvalid;
    s.velocity = s.desired = Vec3::zero;
    s.curSpeed = 0;
    s.replanAfterLink = false;
    if (dtPolyRef first = s.corridor.getFirstPoly()) s.corridor.reset(first, F(s.pos));
    s.pathDirty = true;
}

void NavMeshAgent::Move(Vector3 offset) {
    NavMeshSystem* sys = NavMeshSystem::Current();
    // Placed also rejects a null system, so sys can be used below.
    if (!Placed(sys) || st_.s->onLink) return;
    State& s = *st_.s;
    NavMeshQueries* q = sys->queries();
    s.corridor.movePosition(F(s.pos + offset), &q->raw(), &q->Filter(areaMask));
    s.pos = V(s.corridor.getPos());
    s.pathDirty = true;
    if (updatePosition) {
        transform()->SetPosition(s.pos + Vec3::up * baseOffset);
        s.writtenVersion = transform()->worldVersion();
    }
}

Vector3 NavMeshAgent::destination() const {
    const State& s = *st_.s;
    return s.hasPath || s.onLink ? s.destination : transform()->position();
}

const NavMeshPath& NavMeshAgent::path() const {
    const State& s = *st_.s;
    NavMeshSystem* sys = NavMeshSystem::Current();
    if (!s.pathDirty) return s.path;
    s.path.ClearCorners();
    // Cleared before the early return, so an empty result is cached too. The returned reference is
    // to this cache, and a later call may refill it.
    s.pathDirty = false;
    if (!s.hasPath || !Placed(sys)) return s.path;
    if (s.onLink) {
        s.path.corners = {s.pos, s.linkEnd};
    } else {
        sys->queries()->StraightPath(s.pos, V(s.corridor.getTarget()), s.corridor.getPath(),
                                     s.corridor.getPathCount(), s.path.corners);
    }
    s.path.status = s.status;
    return s.path;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return st_.s->hasPath ? st_.s->status : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::hasPath() const {
    return st_.s->hasPath;
}

float NavMeshAgent::remainingDistance() const {
    if (!st_.s->hasPath) return 0;
    const std::vector<Vector3>& c = path().corners;
    float d = 0;
    // Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7. An empty list gives 0.
    for (size_t i = 1; i < c.size(); ++i) d += Vec3::Distance(c[i - 1], c[i]);
    return d;
}

Vector3 NavMeshAgent::steeringTarget() const {
    const std::vector<Vector3>& c = path().corners;
    // The first corner is the agent's own position, so the one to steer to is the second.
    if (c.size() > 1) return c[1];
    return c.empty() ? st_.s->pos : c[0];
}

Vector3 NavMeshAgent::velocity() const {
    return st_.s->velocity;
}
Vector3 NavMeshAgent::desiredVelocity() const {
    return st_.s->desired;
}

Vector3 NavMeshAgent::nextPosition() const {
    return Placed(NavMeshSystem::Current()) ? st_.s->pos + Vec3::up * baseOffset
                                            : transform()->position();
}

bool NavMeshAgent::isOnNavMesh() const {
    return Placed(NavMeshSystem::Current());
}

bool NavMeshAgent::isOnOffMeshLink() const {
    return st_.s->onLink;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    const State& s = *st_.s;
    OffMeshLinkData d;
    if (!s.onLink) return d;
    d.valid = true;
    d.activated = true;
    d.startPos = s.linkStart;
    d.endPos = s.linkEnd;
    // The owner is held as an id and looked up on each call, so no pointer to the NavLink is kept
    // during the crossing.
    d.owner = Runtime::hasCurrent() ? Runtime::current().registry().Resolve(s.linkOwner) : nullptr;
    return d;
}

int NavMeshAgent::pathSearchCount() const {
    return st_.s->searches;
}
