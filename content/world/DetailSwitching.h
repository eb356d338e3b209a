#pragma once
// DetailSwitching: the match map's detail that switches with the main camera's distance, and
// the LODRunner on "GameController" that tests it. Every building gets its BuildingDetail;
// every town a "Street lamps" group (a LOD2 over its own children) with one lamp per building.
class GameObject;
class Transform;

// Adds the LODRunner to gameController and the detail under the map's towns (mapRoot is "Map").
void AddDetailSwitching(GameObject* gameController, Transform* mapRoot);
