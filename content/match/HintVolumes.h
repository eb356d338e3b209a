#pragma once
// Hint volumes of the match: trigger boxes around the player's spawn points whose hint
// shows in the HUD's "InfoUI" when the player is inside.
class GameObject;
class Transform;

inline constexpr const char* kSpawnHint = "Tap an item in the list to pick it up";

// One hint volume (a child of `parent`, layer "Ignore Raycast") per child of spawnPoints.
void BuildHintVolumes(Transform* spawnPoints, GameObject* infoUI, Transform* parent = nullptr);
