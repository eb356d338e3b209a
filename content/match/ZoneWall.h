#pragma once
// "Zone": the safe zone's wall. A 64-sided open ring 1 m across in its local x/y (vertices on
// ±x, so the collider's world x extent is the zone's diameter) and 1.5 m deep in local z
// from its foot, turned so that local z points up; at z scale 100, placed at y = -75, it
// stands from -75 to +75 m, above the map's highest ground. Its own striped material, a trigger mesh collider on "Ignore Raycast" (it blocks
// nothing), a looping "Zone_Warning" source and the Zone component, on the first stage.
#include <vector>

#include "content/map/MapData.h"
#include "engine/render/Mesh.h"

class GameObject;
class Transform;

GameObject* BuildZoneWall(const std::vector<ZoneStage>& stages, Transform* player,
                          GameObject* screen, GameObject* warningMsg);
// The ring's mesh at unit scale.
MeshPtr ZoneRingMesh();
