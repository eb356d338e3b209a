#include "content/scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Scenes {
void RegisterAll(Runtime& rt) {
    rt.RegisterScene(Startup, {"Startup", [](Scene&) { BuildStartupScene(); }, nullptr});
    rt.RegisterScene(Menu, {"Menu", [](Scene&) { BuildMenuScene(); }, nullptr});
    rt.RegisterScene(Match, {"Match", [](Scene&) { BuildMatchScene(); }, nullptr});
}
}  // namespace Scenes
