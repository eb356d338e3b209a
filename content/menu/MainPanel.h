#pragma once
// The main panel (`Main`): rank badge and number, the name field, coins, PLAY with the
// loading bar, EXIT, the four page buttons, WARDROBE and SETTINGS (with a free place for a
// CONTROLS) and the news picture behind its link.
#include <functional>

class GameObject;
class MainMenu;
class Transform;

// Builds the panel under canvas and sets the main panel's fields of menu; WARDROBE runs
// openWardrobe and CONTROLS openControls.
GameObject* BuildMainPanel(Transform* canvas, MainMenu* menu, std::function<void()> openWardrobe,
                           std::function<void()> openControls);
