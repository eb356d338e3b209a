#pragma once
// The bots' proving ground, for tests and benchmarks: a flat square of ground, the match's
// weapon and bot templates (inactive, under "Templates"), the player with its camera, a
// minimap and the match controller with its bot spawner off, so that the caller releases
// the bots. The current run needs the match services and a preferences store installed.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class AIController;
class GameController;
class GameObject;
class MapController;

struct BotArenaObjects {
    GameController* gc = nullptr;
    GameObject* player = nullptr;
    GameObject* group = nullptr;  // "EnemysGroup"
    GameObject* templates = nullptr;
    GameObject* botTemplate = nullptr;
    std::vector<GameObject*> weapons;  // every weapon template, in table order
    MapController* map = nullptr;
};

// Builds the arena `size` metres square around the origin. displayNames must outlive it.
BotArenaObjects BuildBotArena(float size, const std::vector<std::string>* displayNames);
// Builds the navigation mesh of the scene as it is now, with cells of `cellSize` metres.
bool BuildArenaNavMesh(float cellSize);
// A bot released at pos as the match releases one: named, under the bot group, in the enemy
// list, switched on (its setup runs at the next frame).
AIController* ReleaseArenaBot(const BotArenaObjects& arena, const std::string& name, Vector3 pos);
