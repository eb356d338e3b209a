#pragma once
class GameObject;
// "Player": the rig tagged "Player" with its health, outfit (every piece, switched by the
// saved outfit), body collider, rigid body, voice source and the main camera behind it.
GameObject* BuildPlayerCharacter();
