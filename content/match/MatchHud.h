#pragma once
// The match HUD under "CF2-FPP-Rig/CF2-Canvas": survivor, coin, rank and kill texts, the
// rank-up banner, the win and loss panels, the reward panel, the pickup list, the kill feed,
// the minimap, the weapon panel, the hint text, the player's health bar, aid-kit counter
// and five ammunition counters, and the touch controls with the loader of their saved
// layout. The canvas stays off until the loader has placed the controls.
#include <memory>
#include <vector>

#include "content/map/MapData.h"

class Button;
class Canvas;
class GameObject;
class MapController;
class RewerdMsg;
class Slider;
class Sprite;
class Text;
class WeaponUIManager;
class Killer;
class MyControlLayout;
class RectTransform;

struct MatchHud {
    GameObject* rig = nullptr;  // "CF2-FPP-Rig"
    Canvas* canvas = nullptr;   // "CF2-Canvas"
    Text* survivors = nullptr;
    Text* coin = nullptr;
    Text* level = nullptr;
    Text* kill = nullptr;
    GameObject* levelUp = nullptr;
    GameObject* finished = nullptr;
    GameObject* lose = nullptr;
    Button* lobbyWin = nullptr;
    Button* lobbyLose = nullptr;
    RewerdMsg* reward = nullptr;
    Killer* killer = nullptr;
    MapController* minimap = nullptr;
    WeaponUIManager* weaponPanel = nullptr;
    Slider* healthBar = nullptr;               // 0..100
    Text* aidkits = nullptr;                   // "CF2-Panel/AidButton/HealthText"
    Text* ammo[5] = {};                        // stock counters, indexed by BulletType
    GameObject* info = nullptr;                // "InfoUI": the hint text, hidden until a hint shows
    GameObject* zoneScreen = nullptr;          // "ZoneScreen": red overlay while outside the zone
    GameObject* zoneWarning = nullptr;         // "ZONE IS SHRINKING", hidden until a shrink begins
    std::vector<RectTransform*> controls;      // under "CF2-Panel", in the control table's order
    MyControlLayout* controlLayout = nullptr;  // "CF2-Canvas/ControlLayout", the loader
};

// gunIcons are indexed by weapon id; zoneIcon marks zone deaths. The health bar and the
// ammunition counters are handed to the player ("Player") when it is already built.
MatchHud BuildMatchHud(const std::vector<std::shared_ptr<Sprite>>& gunIcons,
                       std::shared_ptr<Sprite> zoneIcon, const std::vector<ZoneStage>& stages,
                       std::shared_ptr<Sprite> mapPicture);
