#pragma once
// Builds a tiled Detour navigation mesh from world triangles and off-mesh links with
// Recast, one tile per task on worker threads.
#include <recastnavigation/Recast.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/NavAreas.h"

class NavMeshBuilder {
  public:
    // Reads the input and settings; both must outlive Run.
    NavMeshBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // Builds every tile on the settings' thread count (the calling thread is one of them)
    // and assembles the mesh. Null when nothing walkable was found, the input is unusable
    // or cancel became true. Call once.
    DtNavMeshPtr Run(const std::atomic<bool>* cancel = nullptr);

    // 0..1, readable from any thread while Run works.
    float progress() const;
    // Problems met on the way (bad triangles, tiles that failed), for the caller to log.
    const std::vector<std::string>& messages() const { return messages_; }
    int tileCount() const { return tilesX_ * tilesZ_; }
    // Detour area costs for the links (cost modifiers).
    const NavAreas::CostTable& areaCosts() const { return costs_; }

  private:
    struct TileResult {
        unsigned char* data = nullptr;
        int size = 0;
        std::string error;
    };
    bool Prepare();
    void Work(const std::atomic<bool>* cancel);
    TileResult BuildTile(int tx, int tz, rcContext& ctx) const;
    DtNavMeshPtr Assemble();

    const NavMeshBuildInput& input_;
    NavMeshBuildSettings settings_;
    rcConfig base_{};
    float orig_[3] = {0, 0, 0};
    float tileWorld_ = 0;
    int tilesX_ = 0, tilesZ_ = 0;
    std::vector<std::vector<int>> tileTris_;   // triangle numbers touching each tile (with border)
    std::vector<unsigned char> triAreas_;      // Recast area per triangle (walkable or null)
    std::vector<std::vector<int>> tileLinks_;  // links whose start lies in each tile
    std::vector<float> linkVerts_, linkRadii_;
    std::vector<unsigned char> linkAreas_, linkDirs_;
    std::vector<unsigned short> linkFlags_;
    std::vector<unsigned int> linkIds_;
    NavAreas::CostTable costs_{};
    std::vector<TileResult> results_;
    std::atomic<int> nextTile_{0};
    std::atomic<int> tilesDone_{0};
    std::atomic<bool> assembled_{false};
    std::vector<std::string> messages_;
};
