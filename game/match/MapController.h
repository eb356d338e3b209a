#pragma once
// MapController: the HUD minimap. MainGroup zooms, center turns with the camera's yaw and
// Map moves so that the player stays in the middle; Map's content is in metres, a child at
// local (x, y) standing for the world point (x, z).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameController;
class RectTransform;
class Text;
class Transform;

class MapController : public Behaviour {
    ZF_COMPONENT(MapController)
  public:
    MapController() = default;
    Ref<GameController> game;
    Ref<RectTransform> MainGroup;
    Ref<RectTransform> Map;
    Ref<RectTransform> center;
    // Inactive template of a bot dot; new dots become children of its parent.
    Ref<RectTransform> EnemyDot;
    Ref<Text> time;
    Ref<Transform> player;
    Ref<Transform> Cam;
    Ref<RectTransform> ZoneCircle;
    Ref<RectTransform> RedCircle;
    std::vector<Ref<RectTransform>> RedZones;

    void Start() override;
    void FixedUpdate() override;

    RectTransform* getNewDot();
    RectTransform* GetMain() const { return MainGroup.get(); }
    // Zoom step: positive zooms in while the zoom is at most 1.3, negative out while above 0.5.
    void SetSize(float v);

  private:
    void FindPlayer();
};
