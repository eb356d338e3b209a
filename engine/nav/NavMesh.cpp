/*
 * Forwards static navigation queries to the current NavMeshSystem: searches go to its query
 * object, polygon and link listings to its mesh data. Both are looked up on each call, and when
 * there is no query object the output arguments are reset instead of keeping an earlier result.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/detail/NavMeshQueries.h"

namespace {
NavMeshQueries* Queries() {
    NavMeshSystem* sys = NavMeshSystem::Current();
    return sys ? sys->queries() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    if (NavMeshQueries* q = Queries())
        return q->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    if (NavMeshQueries* q = Queries())
        return q->CalculatePath(source, target, areaMask, path, Time::timeAsDouble());
    path.ClearCorners();
    return false;
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    if (NavMeshQueries* q = Queries()) return q->Raycast(source, target, hit, areaMask);
    // With no mesh the ray counts as blocked at its own start, so code that looks for a clear way
    // does not get one.
    hit = NavMeshHit{};
    hit.position = source;
    hit.hit = true;
    return true;
}

void NavMesh::ForEachPolygon(const std::function<void(const NavMeshPolygon&)>& fn) {
    const NavMeshSystem* sys = NavMeshSystem::Current();
    if (sys && sys->data()) sys->data()->ForEachPolygon(fn);
}

void NavMesh::ForEachOffMeshLink(const std::function<void(const NavMeshOffMeshLink&)>& fn) {
    const NavMeshSystem* sys = NavMeshSystem::Current();
    if (sys && sys->data()) sys->data()->ForEachOffMeshLink(fn);
}
