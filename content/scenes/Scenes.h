#pragma once
// The game's scenes by build index: 0 startup, 1 main menu, 2 match.
class Runtime;

namespace Scenes {
inline constexpr int Startup = 0;
inline constexpr int Menu = 1;
inline constexpr int Match = 2;
// Registers every scene builder with rt.
void RegisterAll(Runtime& rt);
}  // namespace Scenes

void BuildStartupScene();
void BuildMenuScene();
void BuildMatchScene();
