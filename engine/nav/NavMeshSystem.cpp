/*
 * Runs mesh builds and swaps their results in for queries and agents. Blocking and async builds
 * share Produce, which tries the cache, then builds and saves; only the calling side differs. An
 * async build writes solely to its Job, and the service takes the result over at the end of a
 * frame, after joining the worker. Every mesh change goes through InstallMesh, which keeps data,
 * queries and version in step. Starting a build or clearing first stops any running worker.
 */
#include "engine/nav/NavMeshSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshCache.h"
#include "engine/nav/detail/NavMeshDetour.h"
#include "engine/nav/detail/NavMeshQueries.h"

// State shared with the worker thread. The worker fills result, stats and messages without the
// lock, so the owner may read them only after joining it. The atomics and the locked fields are
// what may be touched while it runs.
struct NavMeshSystem::Job {
    NavMeshBuildInput input;
    NavMeshBuildSettings settings;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex lock;  // guards builder and builtProgress
    NavMeshBuilder* builder = nullptr;
    // Progress the builder reached, kept while the mesh is saved and installed, so that
    // progress never goes back.
    float builtProgress = 0.f;
    std::unique_ptr<NavMeshData> result;
    NavBuildStats stats;
    std::vector<std::string> messages;
};

NavMeshSystem* NavMeshSystem::Install(Runtime& rt) {
    if (NavMeshSystem* s = rt.GetSystem<NavMeshSystem>()) return s;
    return rt.AddSystem(std::make_unique<NavMeshSystem>());
}

NavMeshSystem* NavMeshSystem::Current() {
    return Runtime::hasCurrent() ? Runtime::current().GetSystem<NavMeshSystem>() : nullptr;
}

NavMeshSystem::NavMeshSystem() = default;

NavMeshSystem::~NavMeshSystem() {
    StopWorker();
    // Agents may outlive the system; clearing the flag lets them register with another one.
    for (NavMeshAgent* a : agents_) a->registered_ = false;
}

// Uses no member state, which is what lets the worker call it: everything it reports goes through
// stats, messages and job. Returns null when the builder yields no mesh. A null job means a
// blocking build that cannot be cancelled.
std::unique_ptr<NavMeshData> NavMeshSystem::Produce(
    const NavMeshBuildInput& input, uint64_t key,
    const std::function<void(NavMeshBuildInput&)>& addGeometry,
    const NavMeshBuildSettings& settings, Job* job, NavBuildStats& stats,
    std::vector<std::string>& messages) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<ObjectId> owners;
    owners.reserve(input.links.size());
    // Owners are kept in link order, since a link's user id is its index here. A cached mesh also
    // gets its owners from the current input.
    for (const NavMeshLinkInput& l : input.links) owners.push_back(l.owner);
    // Moves owners away, so it may run only once per call; each path through Produce returns
    // straight after it.
    auto finish = [&](DtNavMeshPtr mesh, const NavAreas::CostTable& costs, bool cached) {
        stats.lastBuildSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        stats.lastFromCache = cached;
        return std::make_unique<NavMeshData>(
            std::make_unique<NavMeshData::Detour>(std::move(mesh), costs), std::move(owners));
    };

    if (!settings.cacheDir.empty()) {
        NavAreas::CostTable costs{};
        std::string error;
        if (DtNavMeshPtr mesh = NavMeshCache::Load(settings.cacheDir, key, costs, error)) {
            ++stats.cacheLoads;
            return finish(std::move(mesh), costs, true);
        }
        // A load that fails without an error text is treated as an ordinary miss and stays silent.
        if (!error.empty())
            messages.push_back(fmt::format("navigation cache: {}; building the mesh again", error));
    }

    // The input is const, so the links are copied into a second input for addGeometry to fill. It
    // is declared before the builder and therefore outlives it.
    NavMeshBuildInput completed;
    if (addGeometry) {
        completed.links = input.links;
        addGeometry(completed);
    }
    NavMeshBuilder builder(addGeometry ? completed : input, settings);
    if (job) {
        std::lock_guard<std::mutex> g(job->lock);
        // Publishes a pointer to a local object so that progress() can ask it from another thread.
        job->builder = &builder;
    }
    DtNavMeshPtr mesh = builder.Run(job ? &job->cancel : nullptr);
    if (job) {
        std::lock_guard<std::mutex> g(job->lock);
        job->builtProgress = builder.progress();
        // The pointer must be cleared under the lock before the builder goes out of scope, or
        // progress() could call a destroyed object.
        job->builder = nullptr;
    }
    // Messages are copied before the null check so that a failed build can still explain itself.
    for (const std::string& m : builder.messages()) messages.push_back(m);
    if (!mesh) return nullptr;
    ++stats.builds;
    if (!settings.cacheDir.empty()) {
        std::string error;
        // A failed save only adds a message; the new mesh is still returned.
        if (!NavMeshCache::Save(settings.cacheDir, key, *mesh, builder.areaCosts(), error))
            messages.push_back(fmt::format("navigation cache: {}", error));
    }
    return finish(std::move(mesh), builder.areaCosts(), false);
}

void NavMeshSystem::InstallMesh(std::unique_ptr<NavMeshData> data) {
    // The query object's own count is lost when it is reset, so it is added to the running total
    // first.
    if (queries_) searchesBefore_ += queries_->stats().searches;
    // Queries are made over the data, so they are dropped before it is replaced.
    queries_.reset();
    data_ = std::move(data);
    if (data_) queries_ = std::make_unique<NavMeshQueries>(*data_);
    ++meshVersion_;
}

bool NavMeshSystem::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    // Without this, an older async build could finish later and replace the mesh made here.
    StopWorker();
    const uint64_t key = settings.cacheDir.empty() ? 0 : NavMeshCache::Key(input, settings);
    std::vector<std::string> messages;
    return Adopt(Produce(input, key, nullptr, settings, nullptr, buildStats_, messages), messages);
}

bool NavMeshSystem::Build(const NavMeshKeyedInput& input, const NavMeshBuildSettings& settings) {
    StopWorker();
    NavMeshBuildInput links;
    links.links = input.links;
    // The key comes from geometryKey, the links and the settings, so the triangles need not exist
    // yet.
    const uint64_t key = NavMeshCache::KeyOf(input.geometryKey, input.links, settings);
    std::vector<std::string> messages;
    return Adopt(Produce(links, key, input.addGeometry, settings, nullptr, buildStats_, messages),
                 messages);
}

// Installs even a null result, so a failed build drops the previous mesh and still changes the
// version.
bool NavMeshSystem::Adopt(std::unique_ptr<NavMeshData> data,
                          const std::vector<std::string>& messages) {
    for (const std::string& m : messages) Debug::LogWarning(m);
    const bool ok = data != nullptr;
    InstallMesh(std::move(data));
    if (!ok) Debug::LogWarning("navigation: no mesh was built; agents stay off the mesh");
    return ok;
}

bool NavMeshSystem::BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshBuildInput input;
    NavMeshSceneGeometry::Gather(scene, input);
    return Build(input, settings);
}

void NavMeshSystem::BuildAsync(NavMeshBuildInput input, const NavMeshBuildSettings& settings) {
    StopWorker();
    job_ = std::make_unique<Job>();
    job_->input = std::move(input);
    job_->settings = settings;
    // The worker holds a plain pointer to the job. That holds up because StopWorker and FinishJob
    // both join the thread before the job is destroyed.
    Job* job = job_.get();
    worker_ = std::thread([job] {
        const uint64_t key =
            job->settings.cacheDir.empty() ? 0 : NavMeshCache::Key(job->input, job->settings);
        job->result =
            Produce(job->input, key, nullptr, job->settings, job, job->stats, job->messages);
        // Must stay the last step: EndOfFrame takes a set flag to mean that result, stats and
        // messages are complete.
        job->done.store(true);
    });
}

void NavMeshSystem::BuildFromSceneAsync(Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshBuildInput input;
    // The scene is read here on the calling thread; the worker sees only the gathered copy.
    NavMeshSceneGeometry::Gather(scene, input);
    BuildAsync(std::move(input), settings);
}

float NavMeshSystem::progress() const {
    if (!job_) return 1.f;
    if (job_->done.load()) return 1.f;
    std::lock_guard<std::mutex> g(job_->lock);
    // Without a builder this is 0 before the build starts, or the value it reached while the mesh
    // is being saved.
    return job_->builder ? job_->builder->progress() : job_->builtProgress;
}

// Blocks until the worker returns, then discards its job. A build that finished but was not yet
// installed is thrown away too.
void NavMeshSystem::StopWorker() {
    if (!worker_.joinable()) return;
    job_->cancel.store(true);
    worker_.join();
    job_.reset();
}

void NavMeshSystem::FinishJob() {
    worker_.join();
    std::unique_ptr<Job> job = std::move(job_);
    for (const std::string& m : job->messages) Debug::LogWarning(m);
    // Counts are added up, while the last-build fields are replaced.
    buildStats_.builds += job->stats.builds;
    buildStats_.cacheLoads += job->stats.cacheLoads;
    buildStats_.lastBuildSeconds = job->stats.lastBuildSeconds;
    buildStats_.lastFromCache = job->stats.lastFromCache;
    InstallMesh(std::move(job->result));
    if (!hasMesh()) Debug::LogWarning("navigation: no mesh was built; agents stay off the mesh");
}

void NavMeshSystem::Clear() {
    StopWorker();
    // With no mesh present the version stays as it is.
    if (data_) InstallMesh(nullptr);
}

long NavMeshSystem::pathSearches() const {
    return searchesBefore_ + (queries_ ? queries_->stats().searches : 0);
}

void NavMeshSystem::Register(NavMeshAgent* agent) {
    // The flag makes repeated calls harmless, so an agent is never listed, or stepped, twice.
    if (agent->registered_) return;
    agent->registered_ = true;
    agents_.push_back(agent);
}

void NavMeshSystem::Unregister(NavMeshAgent* agent) {
    if (!agent->registered_) return;
    agent->registered_ = false;
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it != agents_.end()) agents_.erase(it);
}

void NavMeshSystem::AfterUpdate(float dt) {
    // Index loop: an agent step never adds or removes agents, but stay safe if one does.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(*this, dt);
}

void NavMeshSystem::EndOfFrame() {
    // Waiting for the end of the frame keeps an async mesh from being swapped in while agents are
    // stepping.
    if (job_ && job_->done.load()) FinishJob();
}

void NavMeshSystem::OnSceneUnloading(Scene& scene) {
    // The persistent scene only unloads when the run ends; the mesh goes with the active one.
    if (Runtime::hasCurrent() && &scene == &Runtime::current().persistentScene()) return;
    Clear();
}
