#pragma once
// Owning handles for Detour objects, which are made and freed by Detour's own allocator.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>

struct DtNavMeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct DtNavMeshQueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
using DtNavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshFree>;
using DtNavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DtNavMeshQueryFree>;
