#include "content/scenes/Scenes.h"

#include "content/map/MatchMap.h"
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

void RegisterAll(Runtime& rt) {
    InstallServices(rt);
    rt.RegisterScene(Startup, {"Startup", [](Scene&) { BuildStartupScene(); }, nullptr});
    rt.RegisterScene(Menu, {"Menu", [](Scene&) { BuildMenuScene(); }, nullptr});
    rt.RegisterScene(Match, {"Match", [](Scene&) { BuildMatchScene(); }, nullptr,
                             [](Scene& scene) { BuildMatchMapNavMesh(scene, navMeshCacheDir); }});
}
}  // namespace Scenes
