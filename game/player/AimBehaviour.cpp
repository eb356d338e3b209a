/*
 * Raises and lowers the weapon for two requests, the held aim button (Aiming) and the hip-fire
 * countdown (tm), and steers camera and body meanwhile. Update turns the requests into the
 * sequences ToggleAimOn and ToggleAimOff, which switch aim first and add or revoke the override at
 * the behaviour manager a little later. Through that override the manager calls LocalFixedUpdate
 * for camera offsets and auto-aim, and LocalLateUpdate to turn the body. OnGUI places the
 * crosshair whether or not aim is on.
 */
#include "game/player/AimBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "game/bots/AIController.h"
#include "game/player/AutoAimTarget.h"
#include "game/player/BasicBehaviour.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/ThirdPersonOrbitCam.h"
#include "game/player/WeaponInventory.h"

namespace {
int SignOf(float v) {
    return (v > 0.f) - (v < 0.f);
}
}  // namespace

void AimBehaviour::Start() {
    aimBool = StringToHash("Aim");
    cornerBool = StringToHash("Corner");
    RecordInitialBoneRotations();
}

// Keeps the bones' local angles at start, from which LocalLateUpdate rebuilds the spine's rotation
// at a corner. A missing bone leaves its angles at zero.
void AimBehaviour::RecordInitialBoneRotations() {
    Animator* anim = behaviourManager ? behaviourManager->GetAnim() : nullptr;
    if (!anim) return;
    Transform* hips = anim->GetBoneTransform(HumanBodyBones::Hips);
    if (hips && hips->parent()) initialRootRotation = hips->parent()->localEulerAngles();
    if (hips) initialHipsRotation = hips->localEulerAngles();
    if (Transform* spine = anim->GetBoneTransform(HumanBodyBones::Spine))
        initialSpineRotation = spine->localEulerAngles();
}

Transform* AimBehaviour::SpineBone() const {
    Animator* anim = behaviourManager ? behaviourManager->GetAnim() : nullptr;
    return anim ? anim->GetBoneTransform(HumanBodyBones::Spine) : nullptr;
}

void AimBehaviour::Update() {
    if (!behaviourManager) return;
    Animator* anim = behaviourManager->GetAnim();
    ThirdPersonOrbitCam* cam = behaviourManager->GetCamScript();
    const bool pressed = VirtualInput::GetButtonDown(aimButton);
    const bool released = VirtualInput::GetButtonUp(aimButton);

    if (pressed) Aiming = true;
    if (released)
        Aiming = false;
    else if (Aiming && Shooting)
        Shooting = false;  // a held aim button makes hip fire moot

    if (anim) {
        peekCorner = anim->GetBool(cornerBool);
        anim->SetLayerWeight(kAimLayer, VirtualInput::GetButton(aimButton) ? 1.f : 0.f);
    }

    const auto* hands = GetComponent<WeaponInventory>();
    const InteractiveWeapon* weapon = hands ? hands->getWeapon() : nullptr;
    if (cam) {
        if (pressed && weapon)
            cam->targetFOV = weapon->zoomAngle;
        else if (released)
            cam->ResetFOV();
    }

    // A held aim button or a running hip-fire window keeps asking, so that a press while
    // the last aim-off still holds the override raises the weapon once it is revoked.
    if ((pressed || Shooting || Aiming || tm > 0) && !aim) {
        Shooting = false;
        // The condition stays true over many frames while a raise is pending; the running check
        // keeps a second sequence from starting beside it.
        if (!aimOn_.isRunning()) aimOn_ = StartSequence(ToggleAimOn());
    } else if (aim && (released || tm == 0)) {
        // Moving tm off 0 makes the expiry act once: 50 steps after the last Shoot it reaches 0,
        // becomes -10 here and stays so until the next Shoot. A release ends a running window
        // early, while a button still held keeps the weapon up.
        tm = -10;
        if (!Aiming) StartSequence(ToggleAimOff());
    }

    if (aim) {
        if (anim) anim->SetFloat(speedFloat, VirtualInput::GetAxis("Vertical"));
        // Swaps every frame the button is held, as the touch controls send it.
        if (VirtualInput::GetButton(shoulderButton) && !peekCorner) {
            aimCamOffset.x = -aimCamOffset.x;
            aimPivotOffset.x = -aimPivotOffset.x;
        }
    }
    if (anim) anim->SetBool(aimBool, aim);
}

void AimBehaviour::FixedUpdate() {
    // Stops at 0 rather than going below, so that Update finds the 0 even when several physics
    // steps run before it.
    if (tm > 0) --tm;
}

Sequence AimBehaviour::ToggleAimOn() {
    co_await Wait(0.01f);
    BasicBehaviour* manager = behaviourManager;
    // Refused while another behaviour holds the lock or ToggleAimOff has yet to revoke the
    // override. The sequence then ends with aim still off, and Update starts a new one if the
    // request stands.
    if (!manager || manager->GetTempLockStatus(behaviourCode) || manager->IsOverriding(this)) {
        co_await NextFrame();
        co_return;
    }
    aim = true;
    // At a corner the stick's direction picks the side; elsewhere side is 1, so a pivot x of -0.5
    // left by a shoulder swap becomes 0.5 again.
    const int side = peekCorner ? SignOf(manager->GetH()) : 1;
    aimCamOffset.x = side * std::fabs(aimCamOffset.x);
    aimPivotOffset.x = side * std::fabs(aimPivotOffset.x);
    co_await Wait(0.1f);
    if (BasicBehaviour* m = behaviourManager) m->OverrideWithBehaviour(this);
}

Sequence AimBehaviour::ToggleAimOff() {
    // aim drops first and the override goes 0.15 s later; until then ToggleAimOn refuses to raise
    // the weapon again.
    aim = false;
    if (ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr) {
        cam->ResetTargetOffsets();
        cam->ResetMaxVerticalAngle();
    }
    co_await Wait(0.1f);
    co_await Wait(0.05f);
    if (BasicBehaviour* m = behaviourManager) m->RevokeOverridingBehaviour(this);
}

void AimBehaviour::LocalFixedUpdate() {
    ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
    // The shoulder offsets belong to the held button; hip fire alone does not set them.
    if (aim && Aiming && cam) cam->SetTargetOffsets(aimPivotOffset, aimCamOffset);
    if (tm > 0) AutoAimSet();
}

void AimBehaviour::AutoAimSet() {
    if (!Enemys || !behaviourManager) return;
    Transform* camera = behaviourManager->playerCamera;
    ThirdPersonOrbitCam* orbit = behaviourManager->GetCamScript();
    if (!camera || !orbit) return;
    // Both lists grow together, so an index into bots also finds the controller in found. Children
    // without an AIController enter neither.
    std::vector<AIController*> found;
    std::vector<AutoAimBot> bots;
    for (Transform* child : Enemys->transform()->children()) {
        AIController* bot = child->gameObject()->GetComponent<AIController>();
        if (!bot) continue;
        found.push_back(bot);
        bots.push_back({bot->transform()->position(), bot->HEALTH});
    }
    const int pick = PickAutoAimTarget(*camera, transform()->position(), bots, autoAimDistance);
    if (pick < 0) return;
    Transform* head = found[pick]->head;
    orbit->setAim(head ? head->position() : found[pick]->transform()->position());
}

void AimBehaviour::LocalLateUpdate() {
    if (!behaviourManager) return;
    Transform* camera = behaviourManager->playerCamera;
    ThirdPersonOrbitCam* orbit = behaviourManager->GetCamScript();
    if (!camera || !orbit) return;
    Vector3 forward = camera->forward();
    forward.y = 0.f;
    forward = Vec3::Normalized(forward);
    const Quaternion target = Quat::Euler(0.f, orbit->GetH(), 0.f);
    Rigidbody* body = behaviourManager->GetRigidBody();
    const Quaternion current = body ? body->rotation() : transform()->rotation();
    const float a = Quat::Angle(current, target);

    Quaternion turned;
    if (peekCorner) {
        // At a corner the body faces against the last direction and the spine alone follows the
        // camera's yaw. The start angles are multiplied in from parent to child (root, hips,
        // spine), an order that matters because rotations do not commute.
        turned = Quat::LookRotation(-behaviourManager->GetLastDirection());
        if (Transform* spine = SpineBone())
            spine->SetRotation(target * Quat::Euler(initialRootRotation) *
                               Quat::Euler(initialHipsRotation) *
                               Quat::Euler(initialSpineRotation));
    } else {
        // Leaves the aim direction with the manager, so that its Repositioning turns the body
        // toward it once aiming ends.
        behaviourManager->SetLastDirection(forward);
        // The blend grows with the angle in degrees: 30 degrees off at 0.02 s a frame gives 30 *
        // 0.15 * 0.02 = 0.09 of the way, and 10 degrees gives 0.03, so the turn eases out.
        turned = Quat::Slerp(current, target, a * aimTurnSmoothing * Time::deltaTime());
    }
    if (body)
        body->MoveRotation(turned);
    else
        transform()->SetRotation(turned);
}

void AimBehaviour::Shoot() {
    Shooting = true;
    tm = kHipFireSteps;
}

void AimBehaviour::ResetAim() {
    VirtualInput::SetButtonUp(aimButton);
}

CrosshairPlacement AimBehaviour::PlaceCrosshair(int screenWidth, int screenHeight,
                                                Vector2 pictureSize, float dotSize) {
    CrosshairPlacement p;
    p.width = dotSize * pictureSize.x;
    p.height = dotSize * pictureSize.y;
    // On a 1920 x 1080 screen a 64 x 64 picture at scale 0.5 is 32 x 32, with left = 960 - 16 =
    // 944 and top = 540 - 16 = 524.
    p.left = (float)(screenWidth / 2) - p.width * 0.5f;
    p.top = (float)(screenHeight / 2) - p.height * 0.5f;
    return p;
}

void AimBehaviour::OnGUI() {
    Image* image = crosshairImage;
    if (!image) return;
    image->SetEnabled(crosshair != nullptr);
    if (!crosshair) return;
    image->sprite = crosshair;
    UISystem* ui = UISystem::Get();
    const int w = ui ? ui->screenWidth() : UISystem::kDefaultWidth;
    const int h = ui ? ui->screenHeight() : UISystem::kDefaultHeight;
    const CrosshairPlacement p =
        PlaceCrosshair(w, h, {crosshair->rect.width, crosshair->rect.height}, DotSize);
    // Placed by its top-left corner from the screen centre, the image's anchor.
    auto* rt = image->gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.f, 1.f};
    // Converts from top-left pixels to an offset from the centre with y upward: left 944 and top
    // 524 on 1920 x 1080 become (-16, 16).
    rt->anchoredPosition = {p.left - w * 0.5f, h * 0.5f - p.top};
    rt->sizeDelta = {p.width, p.height};
}
