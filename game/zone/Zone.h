#pragma once
// Zone: the shrinking safe circle. A wall object scaled (Dia, Dia, 100) marks the edge.
// A countdown on real time (shown on the minimap) alternates with a 50 s shrink toward the
// next stage circle on game time; every 2 s of game time the zone damages the player when
// outside and every bot outside. The stage circles (the minimap's RedZones) are shuffled at
// start-up so that each lies inside the one before. The match stops the damage and switches
// the zone off when it ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class AudioSource;
class GameController;
class MapController;
class MeshCollider;
class PlayerHealthManager;
class Transform;
struct Material;

class Zone : public Behaviour {
    ZF_COMPONENT(Zone)
  public:
    Zone() = default;

    float Dia = 10;
    float tileX = 1;
    float tileY = 1;
    Ref<GameObject> screen;
    Ref<Transform> player;
    Ref<GameController> game;
    Ref<GameObject> ZoneWarningMsg;
    float Dia2 = 500;
    Vector3 Pos2{0};
    Material* mat = nullptr;  // the wall renderer's own material (owned by the renderer)
    Ref<MeshCollider> mesh;
    Ref<AudioSource> audio;
    Ref<PlayerHealthManager> PHealth;
    Ref<MapController> Map;
    int CZone = 0;
    bool playerInZone = true;
    Vector3 ZoneP{0};
    int i = 0;
    int Zone1Time = 30;
    int Zone2Time = 60;
    int Zone3Time = 60;
    int Zone4Time = 60;
    float offsetY = 0;
    int SEC = 60;
    // false once StopDamage ran: no more damage ticks.
    bool RUN = true;

    void Start() override;
    void Update() override;

    // The player's inside/outside test; the sound and the overlay switch once per crossing.
    void CheckPlayer();
    // Bots well inside are marked inZone; bots outside take one zone tick.
    void CheckEnemys();
    // Ends the damage dealt outside the zone; no tick lands after it.
    void StopDamage() { RUN = false; }

    // The zone's radius in metres: half the world x extent of the wall's collider.
    float Radius() const;
    // "MM:SS" for a countdown of sec seconds ("01:00", "04:00", "12:34").
    static std::string CountdownText(int sec);
    // Stage circles on the minimap.
    int circleCount() const;

  private:
    Sequence ZontTimer();
    Sequence ShowWarning();
    Sequence StartShrink();
    Sequence ZoneOut();
    void ShuffleCircles();
    void TakeTarget();
    void UpdateWallLook();
    void UpdateMinimap();
};
