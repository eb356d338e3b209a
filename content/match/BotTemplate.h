#pragma once
#include <vector>

class GameObject;
// "EnemySample": the inactive bot template. The rig with its body capsule tagged "Enemy",
// a kinematic rigid body, the navigation agent, the bots' animation controller, a random
// outfit, the limb, aim and slope solvers, the voice and shot sources and the weapons.
GameObject* BuildBotTemplate(const std::vector<GameObject*>& weapons);
