#pragma once
// The world behind the menu: the main camera (colour grading allowed), its two poses
// (CamP1 in front of the character, CamP2 closer and to the side for the wardrobe), the sun
// and the backdrop object "Scene" (ground, props; the sky is the camera's colour).
class Camera;
class GameObject;
class Transform;

struct MenuStage {
    Camera* camera = nullptr;
    Transform* camP1 = nullptr;
    Transform* camP2 = nullptr;
    GameObject* backdrop = nullptr;
};

// Builds the stage around a character standing at the origin facing +Z.
MenuStage BuildMenuStage();
