#pragma once
// The game's scenes by build index: 0 startup, 1 main menu, 2 match.
#include <string>

class Runtime;

namespace Scenes {
inline constexpr int Startup = 0;
inline constexpr int Menu = 1;
inline constexpr int Match = 2;
// Installs the engine services every scene uses (physics, navigation, animation, audio with
// the null device, particles, input, UI) unless already there, then registers every scene
// builder with rt.
void RegisterAll(Runtime& rt);
void InstallServices(Runtime& rt);
// Where the match map's navigation mesh is cached between runs; empty: build every time.
inline std::string navMeshCacheDir;
}  // namespace Scenes

void BuildStartupScene();
void BuildMenuScene();
void BuildMatchScene();
