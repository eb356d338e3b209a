#pragma once
// The wardrobe: six tabs (FACE, JACKET, PANTS, HAIR, HAT, SHOES), one panel of item toggles
// per slot, the mask toggle and BACK. Each item toggle carries an ItemID whose ID is the
// item's value (item n-1 of the slot, 0 the slot's default look) and whose unlockLevel rises
// along the panel; items that also need a video show a small "AD" badge. Hair and hat items
// both name HatsHelmet pieces and share one toggle group.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

class ClothManager;
class GameObject;
class Image;
class MainMenu;
class Toggle;
class Transform;

struct WardrobeParts {
    GameObject* root = nullptr;  // inactive until opened
    Toggle* mask = nullptr;
    std::vector<GameObject*> adBadges;
    std::shared_ptr<std::vector<Ref<Image>>> tabs;  // in tab order
};

// Builds the wardrobe under canvas for the menu character's outfit and sets the panel
// fields of menu. BACK leaves the wardrobe (saving the outfit) and shows menu->Main.
WardrobeParts BuildWardrobe(Transform* canvas, MainMenu* menu, ClothManager* outfit,
                            GameObject* character);
// What WARDROBE does: hides menu->Main, shows the wardrobe, enters it (face panel first) and
// shows the mask toggle's state.
std::function<void()> OpenWardrobeAction(MainMenu* menu, const WardrobeParts& wardrobe);
