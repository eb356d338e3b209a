// The navigation service's public headers keep Recast and Detour to themselves: this file
// includes every one of them and no library header may come along.
#include <gtest/gtest.h>

#include "engine/nav/NavLink.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/NavMeshSystem.h"

#if defined(DETOURNAVMESH_H) || defined(DETOURNAVMESHQUERY_H) || defined(RECAST_H) || \
    defined(DETOURALLOCATOR_H) || defined(DETOURSTATUS_H) || defined(DETOUTPATHCORRIDOR_H)
#error "a public navigation header includes Recast or Detour"
#endif

TEST(NavPublicHeaders, BringNoLibraryHeaders) {
    // Without a mesh the service answers through its own types only.
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.f, NavMesh::AllAreas));
}
