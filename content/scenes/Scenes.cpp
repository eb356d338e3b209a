/*
 * Registers the three scene builders with a runtime and keeps the cache folder's path as a system
 * of that runtime. RegisterAll installs the services before it registers the scenes. The path is
 * looked up each time it is needed.
 */
#include "content/scenes/Scenes.h"

#include "content/map/MatchMap.h"
#include "content/scenes/CacheFolder.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/particles/ParticleSystemsUpdater.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UISystem.h"

namespace Scenes {
void InstallServices(Runtime& rt) {
    PhysicsSystem::Install(rt);
    NavMeshSystem::Install(rt);
    AnimationSystem::Install(rt);
    AudioSystem::Install(rt);
    ParticleSystemsUpdater::Install(rt);
    InputSystem::Install(rt);
    UISystem::Install(rt);
}

// The first call adds a CacheFolder, which the runtime then owns; later calls only replace its
// path.
void SetCacheDir(Runtime& rt, std::string dir) {
    CacheFolder* folder = rt.GetSystem<CacheFolder>();
    if (!folder) folder = rt.AddSystem(std::make_unique<CacheFolder>());
    folder->path = std::move(dir);
}

// Creates nothing: a runtime without a CacheFolder gives the same empty string as one whose path
// was set to empty.
std::string CacheDir(const Runtime& rt) {
    const CacheFolder* folder = rt.GetSystem<CacheFolder>();
    return folder ? folder->path : std::string();
}

void RegisterAll(Runtime& rt) {
    InstallServices(rt);
    rt.RegisterScene(Startup, {"Startup", [](Scene&) { BuildStartupScene(); }, nullptr});
    rt.RegisterScene(Menu, {"Menu", [](Scene&) { BuildMenuScene(); }, nullptr});
    // The folder is read when the navigation mesh callback runs, not here, so SetCacheDir also
    // takes effect after registration. The callback holds rt by reference and must not outlive it.
    rt.RegisterScene(Match, {"Match", [](Scene&) { BuildMatchScene(); }, nullptr,
                             [&rt](Scene& scene) { BuildMatchMapNavMesh(scene, CacheDir(rt)); }});
}
}  // namespace Scenes
