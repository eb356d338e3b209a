#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/persistence/SavePlayerData.h"

// Scene 2: the match.
void BuildMatchScene() { GameObject::Create("PlayerData")->AddComponent<SavePlayerData>(); }
