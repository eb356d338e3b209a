#pragma once
// The navigation service of a run: owns the built mesh (Detour data and queries), builds
// it from triangles or from the scene's static colliders (tiles on worker threads, with
// an optional on-disk cache), and moves the enabled NavMeshAgents after every Update.
// The mesh belongs to the scene it was built for and is dropped when that scene unloads.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"

class NavMeshAgent;
class NavMeshBuilder;
class NavMeshQueries;

struct NavBuildStats {
    int builds = 0;               // meshes built by Recast
    int cacheLoads = 0;           // meshes read from the cache instead
    double lastBuildSeconds = 0;  // wall time of the last build or load
    bool lastFromCache = false;
};

class NavMeshSystem : public EngineSystem {
  public:
    // The system of rt, added on first call.
    static NavMeshSystem* Install(Runtime& rt);
    // The current run's system, or null when none is installed.
    static NavMeshSystem* Current();

    NavMeshSystem();
    ~NavMeshSystem() override;

    // Builds (or loads from settings.cacheDir) and installs the mesh; blocks. False, with a
    // log line, when nothing walkable came out (the previous mesh is dropped).
    bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    // The same with the triangles made only when the cache (settings.cacheDir) lacks the mesh.
    bool Build(const NavMeshKeyedInput& input, const NavMeshBuildSettings& settings);
    // The same from the scene's static colliders and enabled NavLinks.
    bool BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings);
    // Starts the build on a worker thread and returns; the mesh is installed at the end of
    // the frame in which it finishes. A running build is cancelled first.
    void BuildAsync(NavMeshBuildInput input, const NavMeshBuildSettings& settings);
    void BuildFromSceneAsync(Scene& scene, const NavMeshBuildSettings& settings);
    // True while an async build runs; progress 0..1 of it (1 when none runs).
    bool building() const { return worker_.joinable(); }
    float progress() const;
    // Drops the mesh (agents leave it) and cancels a running build.
    void Clear();

    bool hasMesh() const { return queries_ != nullptr; }
    // Queries on the mesh (inside the navigation service); null without one.
    NavMeshQueries* queries() { return queries_.get(); }
    const NavMeshData* data() const { return data_.get(); }
    // Changes whenever the mesh is installed or dropped.
    uint32_t meshVersion() const { return meshVersion_; }
    const NavBuildStats& buildStats() const { return buildStats_; }
    // Detour path searches run so far by queries and agents.
    long pathSearches() const;

    // Agents add themselves while enabled.
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    size_t agentCount() const { return agents_.size(); }

    void AfterUpdate(float dt) override;
    void EndOfFrame() override;
    void OnSceneUnloading(Scene& scene) override;

  private:
    struct Job;
    // Loads the mesh of key or builds it from input (completed by addGeometry when given);
    // thread-safe. Log lines go to messages (logged on the main thread).
    static std::unique_ptr<NavMeshData> Produce(
        const NavMeshBuildInput& input, uint64_t key,
        const std::function<void(NavMeshBuildInput&)>& addGeometry,
        const NavMeshBuildSettings& settings, Job* job, NavBuildStats& stats,
        std::vector<std::string>& messages);
    bool Adopt(std::unique_ptr<NavMeshData> data, const std::vector<std::string>& messages);
    void FinishJob();
    void InstallMesh(std::unique_ptr<NavMeshData> data);
    void StopWorker();

    std::unique_ptr<NavMeshData> data_;
    std::unique_ptr<NavMeshQueries> queries_;
    uint32_t meshVersion_ = 1;
    long searchesBefore_ = 0;
    NavBuildStats buildStats_;
    std::vector<NavMeshAgent*> agents_;

    std::unique_ptr<Job> job_;
    std::thread worker_;
};
