#pragma once
// Built meshes kept on disk, keyed by the build input (or a key naming its geometry), its
// links and the settings, so the next load of the same scene skips the build. Files are checked
// whole (magic, version, key, checksum) before any tile is used.
#include <cstdint>
#include <string>

#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/NavAreas.h"

namespace NavMeshCache {
// Hash of everything that shapes the mesh (not the thread count or the cache folder).
uint64_t Key(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
// The same with the triangles named by geometryKey instead of hashed.
uint64_t KeyOf(uint64_t geometryKey, const std::vector<NavMeshLinkInput>& links,
               const NavMeshBuildSettings& settings);
// The file of a key in dir.
std::string FileFor(const std::string& dir, uint64_t key);
// Writes the mesh (through a temporary file and a rename). False with error on failure.
bool Save(const std::string& dir, uint64_t key, const dtNavMesh& mesh,
          const NavAreas::CostTable& costs, std::string& error);
// The cached mesh of key, or null: error stays empty when there is no file, and says
// what is wrong with a file that cannot be used.
DtNavMeshPtr Load(const std::string& dir, uint64_t key, NavAreas::CostTable& costs,
                  std::string& error);
}  // namespace NavMeshCache
