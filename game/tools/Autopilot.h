#pragma once
// Autopilot: plays the player through the virtual controls only, as a person at the keys
// would. It walks toward the next safe circle when outside it or within 10 m of its edge,
// else, with empty hands, to the nearest weapon on the ground, and armed, toward the nearest
// bot; turns the camera toward the
// nearest bot in sight within 60 m, aims and fires while it is ahead, reloads an empty
// magazine, heals below 50 health and takes every item the pickup list offers. Nothing in
// the game depends on it; the app puts it on "Player" for --autoplay.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AIController;
class GameController;
class PlayerHealthManager;
class ShootBehaviour;
class ScriptedInput;
class Transform;
class Zone;

class Autopilot : public Behaviour {
    ZF_COMPONENT(Autopilot)
  public:
    Autopilot() = default;

    float sightRange = 60.f;      // metres to the bots it aims at
    float edgeMargin = 10.f;      // heads inward when this close to the next circle's edge
    float aheadDegrees = 2.5f;    // fires while the target is this close to the view's centre
    float healBelow = 50.f;       // presses the aid-kit control below this health
    float degreesPerUnit = 6.f;   // camera turn of a full axis in one frame (the orbit camera's)
    float huntStopInSight = 25.f; // armed: walks toward the nearest bot until this close...
    float huntStopUnseen = 5.f;   // ... or this close while it is not in sight

    void Start() override;
    void Update() override;

    // The bot it aims at this frame (null when none is in sight).
    AIController* target() const;

  private:
    // Where to walk this frame; false to stand.
    bool MoveGoal(Vector3& goal);
    bool HuntGoal(Vector3& goal) const;
    Vector3 NearestGroundWeapon(const Vector3& me, bool& found) const;
    AIController* NearestBotInSight(const Vector3& eye) const;
    void Walk(const Vector3* goal);
    void TurnCamera(const Vector3& point, bool& ahead);
    void Hold(const char* button, bool down, bool& held);
    void Tap(const char* button);
    ScriptedInput* Input() const;

    Ref<PlayerHealthManager> health_;
    Ref<ShootBehaviour> shooting_;
    Ref<GameController> game_;
    Ref<Zone> zone_;
    Ref<AIController> target_;
    bool fireHeld_ = false, aimHeld_ = false, sprintHeld_ = false;
    float pickupWait_ = 0.f;
    float stuckTime_ = 0.f;
    Vector3 lastPos_{0};
    Ref<Transform> listContent_;
    float nextWeaponSearch_ = 0.f;
    Vector3 weaponGoal_{0};
    bool hasWeaponGoal_ = false;
};
