#pragma once
class GameObject;
// "Player": the rig tagged "Player" with its animation controller (root motion on), outfit
// (every piece, switched by the saved outfit), body collider, rigid body, voice source,
// behaviour manager, health and movement; and the "Main Camera" object beside it with the
// orbit camera that follows it.
GameObject* BuildPlayerCharacter();
