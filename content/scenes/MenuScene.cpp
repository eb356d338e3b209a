#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/persistence/SavePlayerData.h"

// Scene 1: the main menu. For now it holds the profile only.
void BuildMenuScene() { GameObject::Create("PlayerData")->AddComponent<SavePlayerData>(); }
