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
// Where rt keeps the match map, its navigation mesh and the synthesised sounds between runs;
// empty (the default): they are made afresh on every load.
void SetCacheDir(Runtime& rt, std::string dir);
// The folder set for rt; empty when none is.
std::string CacheDir(const Runtime& rt);
}  // namespace Scenes

void BuildStartupScene();
void BuildMenuScene();
void BuildMatchScene();
