#pragma once
class GameObject;
class Transform;

// "DropBox": the inactive loot crate template a dead bot leaves (a LootBox with a 0.6 m crate
// model standing on its origin, no collider). Copies are switched on once placed.
GameObject* BuildDropBox(Transform* parent = nullptr);
