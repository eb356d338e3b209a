#pragma once
// AimBehaviour: the player's aiming mode. Holding the aim button raises the weapon and puts
// the camera over the shoulder; firing without it (Shoot) raises the weapon too and lowers
// it about one second after the fire button was last held. While firing and for that
// second, auto-aim turns the camera toward the head of the nearest bot in front of it.
// While aiming it overrides the movement behaviour, turns the body to face the camera,
// and writes the animation bool "Aim" that the shooting behaviour fires by.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/AimControl.h"

class GameObject;
class Image;
class Transform;
struct Sprite;

// Where the crosshair goes on screen, in pixels from the top left.
struct CrosshairPlacement {
    float left = 0, top = 0, width = 0, height = 0;
};

class AimBehaviour : public AimControl {
    ZF_COMPONENT(AimBehaviour)
  public:
    AimBehaviour() : AimControl("AimBehaviour") {}

    std::string aimButton = "Aim";
    std::string shoulderButton = "Aim Shoulder";
    float aimTurnSmoothing = 0.15f;
    Vector3 aimPivotOffset{0.5f, 1.2f, 0.f};
    Vector3 aimCamOffset{0.f, 0.4f, -0.7f};
    int aimBool = 0;
    bool aim = false;
    int cornerBool = 0;
    // The character peeks around a corner from cover (the animation bool "Corner").
    bool peekCorner = false;
    Vector3 initialRootRotation{0};
    Vector3 initialHipsRotation{0};
    Vector3 initialSpineRotation{0};
    // The on-screen aim button of the touch controls, when there is one.
    Ref<GameObject> AimButton;
    // The fire button asked for hip-fire aim.
    bool Shooting = false;
    // Hip-fire countdown in physics steps: 50 from the last Shoot, -10 once expired.
    int tm = 0;
    // The aim button is held.
    bool Aiming = false;
    // Parent of all bots (the match's bot group); auto-aim finds no bots without it.
    Ref<GameObject> Enemys;
    float autoAimDistance = 200.f;
    // Scale of the crosshair picture.
    float DotSize = 0.5f;
    // The HUD image that shows the crosshair. Set in the scene.
    Ref<Image> crosshairImage;

    // Animation layer weighted 1 while the aim button is held.
    static constexpr int kAimLayer = 2;
    // Physics steps of the hip-fire window (one second at 0.02 s a step).
    static constexpr int kHipFireSteps = 50;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void LocalFixedUpdate() override;
    void LocalLateUpdate() override;

    // The fire button is held this frame: raise the weapon and restart the countdown.
    void Shoot() override;
    // Releases the aim button (a weapon change).
    void ResetAim() override;
    bool IsAimOn() const override { return aim; }
    // Turns the camera toward the head of the nearest bot in the box in front of it.
    void AutoAimSet();

    // The crosshair of picture size (pixels) scaled by dotSize, centred on the screen.
    static CrosshairPlacement PlaceCrosshair(int screenWidth, int screenHeight, Vector2 pictureSize,
                                             float dotSize);

  protected:
    AimBehaviour(const AimBehaviour&) = default;

  private:
    Sequence ToggleAimOn();
    Sequence ToggleAimOff();
    void RecordInitialBoneRotations();
    Transform* SpineBone() const;

    SequenceHandle aimOn_;
};
