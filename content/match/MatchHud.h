#pragma once
// The match HUD under "CF2-FPP-Rig/CF2-Canvas": survivor, coin, rank and kill texts, the
// rank-up banner, the win and loss panels, the reward panel, the pickup list, the kill feed,
// the minimap, the weapon panel and the hint text.
#include <memory>
#include <vector>

#include "content/map/MapData.h"

class Button;
class GameObject;
class MapController;
class RewerdMsg;
class Sprite;
class Text;
class WeaponUIManager;
class Killer;

struct MatchHud {
    GameObject* rig = nullptr;  // "CF2-FPP-Rig"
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
    GameObject* info = nullptr;  // "InfoUI": the hint text, hidden until a hint shows
};

// gunIcons are indexed by weapon id; zoneIcon marks zone deaths.
MatchHud BuildMatchHud(const std::vector<std::shared_ptr<Sprite>>& gunIcons,
                       std::shared_ptr<Sprite> zoneIcon, const std::vector<ZoneStage>& stages,
                       std::shared_ptr<Sprite> mapPicture);
