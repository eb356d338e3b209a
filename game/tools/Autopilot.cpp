/*
 * Turns the state of the match into scripted axis and button input once per frame. Update first
 * chooses a place to walk to and sets the movement axes, then looks for a visible bot, turns the
 * camera toward it and settles the aim, fire, reload, heal and pickup buttons. Movement therefore
 * works with the target_ found in the previous frame. Held buttons are remembered in flags, while
 * taps schedule their own release. Components not found in Start stay null and are tested where
 * they are used.
 */
#include "game/tools/Autopilot.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PickupListPaths.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/ShootBehaviour.h"
#include "game/zone/Zone.h"

namespace {
constexpr float kHeadHeight = 1.6f;       // aim point above a bot's feet without a head bone
constexpr float kPickupEvery = 0.5f;      // seconds between taps of the pickup control
constexpr float kStuckSpeed = 0.5f;       // m/s below which a walk counts as stuck
constexpr float kStuckJumpAfter = 1.5f;   // seconds stuck before a jump
constexpr float kArrive = 1.0f;           // metres from a weapon: stand and take it
constexpr float kSprintFrom = 20.f;       // metres to the goal beyond which it sprints
constexpr float kWeaponSearchEvery = 0.5f; // seconds between looks for weapons on the ground


Vector3 HeadOf(const AIController& bot) {
    if (bot.head) return bot.head->position();
    return bot.transform()->position() + Vec3::up * kHeadHeight;
}

bool ListHasItems(Transform* content) {
    if (!content) return false;
    for (Transform* c : content->children())
        if (c->gameObject()->activeSelf() && c->gameObject()->name != "ButtonSample") return true;
    return false;
}
}  // namespace

void Autopilot::Start() {
    health_ = GetComponentInChildren<PlayerHealthManager>();
    shooting_ = GetComponentInChildren<ShootBehaviour>();
    if (GameObject* g = GameObject::Find("GameController"))
        game_ = g->GetComponentInChildren<GameController>();
    zone_ = FindObjectOfType<Zone>();
    lastPos_ = transform()->position();
}

// Update returns early when this is null, so the helpers it calls use the result without testing
// it again.
ScriptedInput* Autopilot::Input() const {
    InputSystem* input = Runtime::current().GetSystem<InputSystem>();
    return input ? &input->scripted() : nullptr;
}

void Autopilot::Update() {
    if (!Input() || (health_ && health_->Health < 0)) return;
    Camera* cam = Camera::main();
    const Vector3 eye = cam ? cam->transform()->position() : transform()->position();

    Vector3 goal;
    const bool walking = MoveGoal(goal);
    Walk(walking ? &goal : nullptr);

    target_ = NearestBotInSight(eye);
    bool ahead = false;
    if (target_) TurnCamera(HeadOf(*target_), ahead);
    else {
        Input()->SetAxis("Mouse X", 0);
        Input()->SetAxis("Mouse Y", 0);
    }
    const bool armed = shooting_ && shooting_->getWeapon();
    Hold("Aim", armed && target_, aimHeld_);
    Hold(shooting_ ? shooting_->shootButton.c_str() : "Fire", armed && target_ && ahead,
         fireHeld_);

    if (armed) {
        InteractiveWeapon* w = shooting_->getWeapon();
        if (w->mag <= 0 && w->totalBullets > 0) Tap(shooting_->reloadButton.c_str());
    }
    if (health_ && health_->Health < healBelow && health_->Aidkits > 0) Tap("Aidkit");

    // The wait runs down even while the list is empty, so the first item to appear is tapped at
    // once and later taps are at least half a second apart.
    pickupWait_ -= Time::deltaTime();
    if (!listContent_) listContent_ = PickupListPaths::Content();
    if (pickupWait_ <= 0.f && ListHasItems(listContent_.get())) {
        Tap("Pickup");
        pickupWait_ = kPickupEvery;
    }
}

bool Autopilot::MoveGoal(Vector3& goal) {
    const Vector3 me = Vec3::Flat(transform()->position());
    if (zone_) {
        const Vector3 centre{zone_->Pos2.x, 0.f, zone_->Pos2.y};
        // The zone comes before hunting and looting. With a Dia2 of 100 and the default margin of
        // 10, a player more than 40 m from the centre walks inward. For a Dia2 under 20 the limit
        // is negative, so the centre stays the goal at every distance.
        if (Vec3::Distance(me, centre) > zone_->Dia2 / 2.f - edgeMargin) {
            goal = centre;
            return true;
        }
    }
    if (shooting_ && shooting_->getWeapon()) return HuntGoal(goal);
    // The weapons on the ground are looked up twice a second, not every frame.
    if (Time::time() >= nextWeaponSearch_) {
        nextWeaponSearch_ = Time::time() + kWeaponSearchEvery;
        weaponGoal_ = NearestGroundWeapon(me, hasWeaponGoal_);
    }
    goal = weaponGoal_;
    // Between searches the stored goal is reused, so a weapon already taken can remain the goal
    // for about half a second. Within 1 m the player stands and leaves the rest to the pickup taps
    // in Update.
    return hasWeaponGoal_ && Vec3::Distance(me, goal) > kArrive;
}

Vector3 Autopilot::NearestGroundWeapon(const Vector3& me, bool& found) const {
    Vector3 goal{0};
    float best = Mathf::Infinity;
    for (InteractiveWeapon* w : FindObjectsOfType<InteractiveWeapon>()) {
        // Weapons in hands are children of a character; bots switch theirs off.
        if (!w->enabled() || w->transform()->IsChildOf(transform())) continue;
        if (w->transform()->parent() && w->transform()->parent()->gameObject()->GetComponentInParent<AIController>())
            continue;
        const float d = Vec3::Distance(me, Vec3::Flat(w->transform()->position()));
        if (d < best) {
            best = d;
            goal = Vec3::Flat(w->transform()->position());
        }
    }
    found = best < Mathf::Infinity;
    return goal;
}

// Armed and safe: toward the nearest bot, so that the last ones are found; it stops short
// of a bot it can see and fights from there.
bool Autopilot::HuntGoal(Vector3& goal) const {
    if (!game_) return false;
    const Vector3 me = Vec3::Flat(transform()->position());
    float best = Mathf::Infinity;
    for (const Ref<AIController>& ref : game_->enemy) {
        if (!ref || ref->HEALTH < 0) continue;
        const Vector3 p = Vec3::Flat(ref->transform()->position());
        const float d = Vec3::Distance(me, p);
        if (d < best) {
            best = d;
            goal = p;
        }
    }
    // With any bot sighted last frame the default stop is 25 m, otherwise 5 m: a nearest bot at 18
    // m is approached only while none is in sight.
    const float stopAt = target_ ? huntStopInSight : huntStopUnseen;
    return best < Mathf::Infinity && best > stopAt;
}

void Autopilot::Walk(const Vector3* goal) {
    ScriptedInput* in = Input();
    Hold("Sprint", goal && glm::length(*goal - Vec3::Flat(transform()->position())) > kSprintFrom,
         sprintHeld_);
    if (!goal) {
        in->SetAxis("Horizontal", 0);
        in->SetAxis("Vertical", 0);
        stuckTime_ = 0.f;
        lastPos_ = transform()->position();
        return;
    }
    Camera* cam = Camera::main();
    Vector3 forward = cam ? Vec3::Flat(cam->transform()->forward()) : Vec3::Flat(transform()->forward());
    // A camera looking straight up or down leaves almost nothing after flattening, and normalizing
    // a zero vector would put NaN on the axes.
    if (glm::length(forward) < 1e-4f) forward = Vec3::forward;
    forward = glm::normalize(forward);
    const Vector3 right{forward.z, 0.f, -forward.x};
    Vector3 to = *goal - Vec3::Flat(transform()->position());
    const float len = glm::length(to);
    if (len < 1e-3f) return;
    to /= len;
    // The dot products express the world direction in the camera's frame: with forward (0, 0, 1),
    // right is (1, 0, 0), so a goal due +X gives Horizontal 1 and Vertical 0.
    in->SetAxis("Horizontal", Vec3::Dot(to, right));
    in->SetAxis("Vertical", Vec3::Dot(to, forward));

    const float dt = Time::deltaTime();
    const float moved = glm::length(Vec3::Flat(transform()->position() - lastPos_));
    lastPos_ = transform()->position();
    // Speed comes from the ground distance covered since the last frame, height ignored. One frame
    // at 0.5 m/s or more clears the count, so only an unbroken slow stretch leads to a jump.
    if (dt > 0.f && moved / dt < kStuckSpeed) stuckTime_ += dt;
    else stuckTime_ = 0.f;
    if (stuckTime_ > kStuckJumpAfter) {
        Tap("Jump");
        stuckTime_ = 0.f;
    }
}

AIController* Autopilot::NearestBotInSight(const Vector3& eye) const {
    if (!game_) return nullptr;
    const Vector3 me = transform()->position();
    AIController* best = nullptr;
    float bestDist = sightRange;
    for (const Ref<AIController>& ref : game_->enemy) {
        AIController* bot = ref.get();
        if (!bot || bot->HEALTH < 0) continue;
        const float d = Vec3::Distance(me, bot->transform()->position());
        // bestDist starts at sightRange and shrinks with each bot accepted, so this one test
        // enforces both the range and the nearest choice, and spares the raycast for bots that
        // cannot win.
        if (d > bestDist) continue;
        const Vector3 head = HeadOf(*bot);
        RaycastHit hit;
        const Vector3 dir = head - eye;
        // The player's own shot mask: the ray passes the player's body.
        const int mask = shooting_ ? shooting_->shotMask : Physics::DefaultRaycastLayers;
        if (!Physics::Raycast(eye, dir, hit, glm::length(dir) + 1.f, mask,
                              QueryTriggerInteraction::Ignore))
            continue;
        // The ray runs a metre past the head so that it can reach the body there. If the first hit
        // belongs to anything but this bot's rigid body, the view counts as blocked.
        if (!hit.rigidbody || hit.rigidbody->gameObject() != bot->gameObject()) continue;
        best = bot;
        bestDist = d;
    }
    return best;
}

void Autopilot::TurnCamera(const Vector3& point, bool& ahead) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Transform* view = cam->transform();
    const Vector3 to = point - view->position();
    const Vector3 forward = view->forward();
    const float yawError = Vec3::SignedAngle(Vec3::Flat(forward), Vec3::Flat(to), Vec3::up);
    // forward.y is the sine of the pitch. The clamp stops rounding from pushing it past 1, where
    // asin gives NaN.
    const float pitchNow = std::asin(Mathf::Clamp(forward.y, -1.f, 1.f)) * Mathf::Rad2Deg;
    const float pitchWant =
        std::atan2(to.y, std::max(glm::length(Vec3::Flat(to)), 1e-3f)) * Mathf::Rad2Deg;
    const float pitchError = pitchWant - pitchNow;
    // At the default 6 degrees per unit, an error of 3 degrees gives half an axis and 6 or more a
    // full one, so a large turn is spread over several frames.
    Input()->SetAxis("Mouse X", Mathf::Clamp(yawError / degreesPerUnit, -1.f, 1.f));
    Input()->SetAxis("Mouse Y", Mathf::Clamp(pitchError / degreesPerUnit, -1.f, 1.f));
    // This judges the view as it stands now, before the axes just set have turned it.
    ahead = Vec3::Angle(forward, to) < aheadDegrees;
}

void Autopilot::Hold(const char* button, bool down, bool& held) {
    // Only changes reach the input, so each held button needs a flag of its own.
    if (down == held) return;
    held = down;
    if (down) Input()->Press(button);
    else Input()->Release(button);
}

void Autopilot::Tap(const char* button) {
    Input()->Press(button);
    Input()->AtFrame(Time::frameCount() + 2).Release(button);
}

AIController* Autopilot::target() const {
    return target_.get();
}
