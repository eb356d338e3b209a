#pragma once
// The touch-control layout editor of the menu (`ControlLayout`): a copy of every match
// control that the player drags, sizes and fades, over faint outlines of the HUD's fixed
// parts, with the size and opacity sliders and SAVE, RESET, UNDO and BACK. It hides itself
// when the menu starts; CONTROLS opens it.
#include <functional>

class Canvas;
class GameObject;
class MainMenu;
class Transform;

// Builds the editor under the menu's canvas; returns what the CONTROLS button runs.
std::function<void()> BuildControlLayoutEditor(Transform* canvasTransform, Canvas* canvas,
                                               MainMenu* menu);
