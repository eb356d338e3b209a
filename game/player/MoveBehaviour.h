#pragma once
// MoveBehaviour: the player's default behaviour. Walking, running and sprinting relative
// to the camera (the body moves by the animation's root motion; this sets "Speed" and the
// body's facing), jumping, the crouch toggle, and vaults over obstacles of three height
// bands that follow the vault animation's "pos" curve between its climb and finish events.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "game/player/GenericBehaviour.h"

class MoveBehaviour : public GenericBehaviour {
    ZF_COMPONENT(MoveBehaviour)
  public:
    MoveBehaviour() : GenericBehaviour("MoveBehaviour") {}

    // Lower and upper bound of the speed factor (the upper one is also its start value).
    float walkSpeed = 0.15f;
    float runSpeed = 1.0f;
    // "Speed" while sprinting forward.
    float sprintSpeed = 2.0f;
    // Damping time of "Speed", seconds.
    float speedDampTime = 0.1f;
    std::string jumpButton = "Jump";
    // How fast the jump's upward velocity decays, m/s per second.
    float jumpHeight = 1.5f;
    // Upward velocity at take-off before the speed is added, m/s.
    float jumpIntertialForce = 10.f;
    // Free height needed above a ledge for a vault, metres.
    float MinWindowHeight = 1.0f;
    // Set in the scene; nothing plays it.
    AudioClipPtr CantJump;
    float speed = 0.f;
    float speedSeeker = 0.f;
    int jumpBool = 0;
    int groundedBool = 0;
    bool jump = false;
    bool isColliding = false;
    // Ledge point, landing point and the body's position of the pending or running vault.
    Vector3 GisP{0};
    Vector3 GisP2{0};
    Vector3 GisP3{0};
    bool isClimbing = false;
    RaycastHit hit2, hit1, hit0;
    // How far below the ledge point the body passes during the vault.
    float YPosOnClimb = 0.f;
    RaycastHit hit;
    // Layers the vault probes see: all but "Ignore Raycast" (2) and the player's layer (8).
    int ignoreLayers = ~((1 << 2) | (1 << 8));
    // Horizontal push and current upward velocity of the running jump.
    Vector3 JumpDirection{0};
    float JumpForce = 0.f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

    // Gravity while grounded, facing, and "Speed" from the forward stick.
    void MovementManagement(float h, float v);
    // Take-off and flight of a requested jump.
    void JumpManagement();
    // Turns the body to face the camera's horizontal forward while the stick is moved;
    // returns that forward.
    Vector3 Rotating(float h, float v);
    // Vault animation events: the vault starts (layers 1-5 off, gravity and collider off)
    // and ends.
    void climb();
    void finish();

  protected:
    MoveBehaviour(const MoveBehaviour&) = default;

  private:
    // What the vault probes of this frame found.
    struct VaultProbe {
        bool ran = false;
        bool landing = false;
        bool vaultable = false;
        // The obstacle rises above the ledge probe's start.
        bool outOfReach = false;
    };
    VaultProbe ProbeVault();
    void RequestJump(const VaultProbe& probe);
    void FollowVault();
    void SetVaultLayersWeight(float weight);
    bool InState(const char* tag) const;
};
