/*
 * Runs the zone as a chain of sequences beside a per-frame update. ZontTimer counts SEC down and
 * starts StartShrink, which moves the wall to Pos2 and Dia2, takes the next target, sets SEC and
 * starts ZontTimer again. ZoneOut runs alongside from Start and deals the damage. Update copies
 * Dia to the wall's scale, refreshes ZoneP and tests the player; the damage tick relies on the
 * resulting playerInZone and ZoneP.
 */
#include "game/zone/Zone.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/AIController.h"
#include "game/match/GameController.h"
#include "game/match/MapController.h"
#include "game/zone/ZoneEvents.h"
#include "game/player/PlayerHealthManager.h"

namespace {
constexpr float kWallDepthScale = 100.f;  // the wall's local z scale
constexpr float kWallHeight = -75.f;      // the wall's y from the first shrink on
constexpr float kShrinkRate = 0.02f;      // of the shrink per game second: 50 s
constexpr float kTick = 2.f;              // seconds of game time between damage ticks
constexpr float kPlayerDamage = 500.f;    // per tick, divided by the diameter
constexpr float kBotDamage = 360.f;
constexpr float kBotMargin = 6.f;         // bots count as outside from 6 m inside the edge
constexpr float kRayHeight = 500.f;       // the ray down to the ground below the centre
constexpr float kRayLength = 1000.f;
constexpr float kEdgeSlack = 5.f;         // ZoneDamage gets the diameter less this
constexpr int kPlayerCheckEvery = 3;      // the player is tested when i is 0, 3, 6 or 9
constexpr int kFrameCounterMax = 9;

// Divisions by the diameter use at least a metre.
float SafeDia(float dia) {
    // A diameter of 0.2 counts as 1, which caps a tick at 500 for the player and 360 for a bot.
    return std::max(dia, 1.f);
}
}  // namespace

void Zone::Start() {
    if (Renderer* r = GetComponent<Renderer>()) mat = r->material();
    mesh = GetComponent<MeshCollider>();
    audio = GetComponentInChildren<AudioSource>();
    if (player) PHealth = player->gameObject()->GetComponentInChildren<PlayerHealthManager>();
    if (GameObject* g = GameObject::Find("GameController"))
        game = g->GetComponentInChildren<GameController>();
    Map = FindObjectOfType<MapController>();
    if (!mesh) Debug::LogWarning("Zone: the wall has no mesh collider; its radius is Dia / 2");

    const int n = circleCount();
    if (n < 2)
        Debug::LogWarning(fmt::format("Zone: {} stage circle(s) on the minimap; at least two expected", n));
    // The shuffle never moves circle 0, so the first target can be read before it.
    if (n > 0) TakeTarget();
    ShuffleCircles();
    ZoneEvents::Plan(*this);
    StartSequence(ZoneOut());
    // Without circles there is no countdown and no shrink, but ZoneOut still deals damage around
    // the wall as it stands.
    if (n > 0) StartSequence(ZontTimer());
}

int Zone::circleCount() const {
    return Map ? (int)Map->RedZones.size() : 0;
}

// Call only when circleCount() is above 0, since Map and the index are used unchecked. A null
// circle leaves the previous target in place.
void Zone::TakeTarget() {
    const RectTransform* c = Map->RedZones[(size_t)CZone].get();
    if (!c) return;
    Dia2 = c->sizeDelta.x;
    Pos2 = c->localPosition();
}

// Places each circle relative to the one before, which already has its final place. The offset is
// at most the difference of the radii: diameters 200 and 120 allow 100 - 60 = 40, so the smaller
// circle cannot stick out. A pair with a missing circle is skipped.
void Zone::ShuffleCircles() {
    const int n = circleCount();
    for (int k = 1; k < n; ++k) {
        RectTransform* prev = Map->RedZones[(size_t)k - 1].get();
        RectTransform* cur = Map->RedZones[(size_t)k].get();
        if (!prev || !cur) continue;
        const float d = prev->sizeDelta.x / 2.f - cur->sizeDelta.x / 2.f;
        const Vector3 u = Random::insideUnitSphere();
        const Vector3 base = prev->localPosition();
        cur->SetLocalPosition({base.x + u.x * d, base.y + u.z * d, base.z});
    }
    // The last two stages are concentric.
    if (n >= 2) {
        RectTransform* last = Map->RedZones[(size_t)n - 1].get();
        RectTransform* before = Map->RedZones[(size_t)n - 2].get();
        if (last && before) last->SetLocalPosition(before->localPosition());
    }
}

void Zone::Update() {
    // Set only on change: a moved or scaled collider is synced to the physics world.
    const Vector3 scale{Dia, Dia, kWallDepthScale};
    if (transform()->localScale() != scale) transform()->SetLocalScale(scale);
    // CheckPlayer and CheckEnemys measure from this copy, so it is refreshed before the player's
    // test.
    ZoneP = Vec3::Flat(transform()->position());
    if (i % kPlayerCheckEvery == 0) CheckPlayer();
    // Wraps from 9 to 0, both of which test the player: four tests in ten frames.
    i = i + 1 > kFrameCounterMax ? 0 : i + 1;
    UpdateWallLook();
    UpdateMinimap();
}

void Zone::UpdateWallLook() {
    if (!mat) return;
    // The repeat count follows the wall's width, so the pattern is not squeezed as the wall
    // shrinks.
    mat->mainTextureScale = {transform()->lossyScale().x * tileX, tileY};
    mat->mainTextureOffset = {0.f, offsetY};
    offsetY -= 0.2f * Time::deltaTime();
}

void Zone::UpdateMinimap() {
    if (!Map) return;
    const Vector3 p = transform()->position();
    if (RectTransform* red = Map->RedCircle.get()) {
        // World x and z become the map's x and y, one to one; StartShrink does the reverse with
        // Pos2.
        red->SetLocalPosition({p.x, p.z, 0.f});
        red->sizeDelta = {Dia, Dia};
    }
    if (RectTransform* next = Map->ZoneCircle.get()) {
        next->SetLocalPosition(Pos2);
        next->sizeDelta = {Dia2, Dia2};
    }
}

float Zone::Radius() const {
    if (mesh) return mesh->bounds().extents.x;
    return Dia / 2.f;
}

void Zone::CheckPlayer() {
    if (!player) return;
    const float d = Vec3::Distance(Vec3::Flat(player->position()), ZoneP);
    // A player exactly on the edge counts as outside.
    const bool inside = d < Radius();
    if (inside == playerInZone) return;
    playerInZone = inside;
    if (inside) {
        if (audio) audio->Stop();
        if (screen) screen->SetActive(false);
    } else {
        if (audio) audio->Play();
        if (screen) screen->SetActive(true);
    }
    ZoneEvents::PlayerCrossed(inside);
}

void Zone::CheckEnemys() {
    if (!game) return;
    // A copy: a bot that dies during the pass leaves the list, and each bot is visited once.
    const std::vector<Ref<AIController>> bots = game->enemy;
    const float r = Radius();
    for (const Ref<AIController>& ref : bots) {
        AIController* bot = ref.get();
        if (!bot || bot->HEALTH < 0) continue;
        const float d = Vec3::Distance(Vec3::Flat(bot->transform()->position()), ZoneP);
        // With a radius of 50, bots nearer than 44 are inside and the rest take the tick. At a
        // radius of 6 or less no bot passes this test.
        if (d < r - kBotMargin) {
            bot->inZone = true;
            continue;
        }
        RaycastHit hit;
        const Vector3 from = transform()->position() + Vec3::up * kRayHeight;
        // The ray falls at the zone's centre, not at the bot; if it finds no ground, the bot takes
        // no damage in this tick.
        if (!Physics::Raycast(from, Vec3::down, hit, kRayLength, Physics::DefaultRaycastLayers))
            continue;
        // A radius of 50 passes 2 * 50 - 5 = 95 as the last argument.
        bot->ZoneDamage(kBotDamage / SafeDia(Dia), hit.point, 2.f * r - kEdgeSlack);
    }
}

// 125 gives "02:05"; a negative count shows as "00:00".
std::string Zone::CountdownText(int sec) {
    sec = std::max(sec, 0);
    return fmt::format("{:02d}:{:02d}", sec / 60, sec % 60);
}

// Waits before showing each value and includes 0, so SEC = 60 takes 61 waits and leaves SEC at -1.
// StartShrink must set SEC again before the next countdown.
Sequence Zone::ZontTimer() {
    while (SEC >= 0) {
        co_await WaitRealtime(1.f);
        if (Map && Map->time) Map->time->text = CountdownText(SEC);
        --SEC;
    }
    StartSequence(StartShrink());
    StartSequence(ShowWarning());
}

Sequence Zone::ShowWarning() {
    if (ZoneWarningMsg) ZoneWarningMsg->SetActive(true);
    co_await WaitRealtime(10.f);
    if (ZoneWarningMsg) ZoneWarningMsg->SetActive(false);
}

Sequence Zone::StartShrink() {
    float t = 0;
    // Start and target are copied up front because the loop overwrites the position and Dia that
    // it interpolates from.
    const Vector3 p1 = transform()->position();
    const float d1 = Dia;
    const Vector3 p2{Pos2.x, kWallHeight, Pos2.y};
    const float d2 = Dia2;
    ZoneEvents::ShrinkStarted(*this, d1, d2);
    // The clock is first read after this pause, so the pause does not count as shrink progress.
    co_await Wait(1.f);
    // Each pass advances t by the game time since the last one, so the shrink takes 50 s
    // of game time whatever the frame rate.
    float last = Time::time();
    while (t <= 1.f) {
        co_await Wait(0.01f);
        const float tc = Mathf::Clamp01(t);
        transform()->SetPosition(p1 + (p2 - p1) * tc);
        Dia = d1 + (d2 - d1) * tc;
        const float now = Time::time();
        t += kShrinkRate * (now - last);
        last = now;
    }
    const int n = circleCount();
    if (n > 0) {
        // With 5 circles CZone stops at 4, and later rounds aim at that last circle again.
        CZone = std::min(CZone + 1, n - 1);
        TakeTarget();
    }
    // Chosen by the stage just advanced to: Zone1Time follows the first shrink. Stage 4 and beyond
    // use Zone4Time, as does stage 0, which remains when there is a single circle.
    SEC = CZone == 1 ? Zone1Time : CZone == 2 ? Zone2Time : CZone == 3 ? Zone3Time : Zone4Time;
    ZoneEvents::StageReached(*this);
    StartSequence(ZontTimer());
}

Sequence Zone::ZoneOut() {
    while (RUN) {
        co_await Wait(kTick);
        // StopDamage may have run during the wait, so RUN is tested again before any damage.
        if (!RUN) break;
        // The damage grows as the zone shrinks: a diameter of 100 costs the player 5 per tick, a
        // diameter of 20 costs 25.
        if (!playerInZone && PHealth && PHealth->Health >= 0)
            PHealth->TakeZoneDamage(kPlayerDamage / SafeDia(Dia));
        CheckEnemys();
    }
}
