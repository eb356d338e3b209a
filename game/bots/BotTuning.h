#pragma once
// Numbers the bot's behaviour shares across its files: animation layers, navigation areas,
// distances. Each is named once here.

namespace BotTuning {
// Layers of the bot's own animation controller.
inline constexpr int kBaseLayer = 0;        // locomotion, "Looking Around", deaths, "Dance"
inline constexpr int kUpperBodyLayer = 1;   // reload
inline constexpr int kWeaponLayer = 2;      // "rifle_idle" / "rifle_aim" / "rifle_shot"
// Layer on which a target's firing state "rifle_shot" is read.
inline constexpr int kBotShotLayer = 3;
inline constexpr int kPlayerShotLayer = 4;
// Navigation area mask of random destinations.
inline constexpr int kWalkableArea = 1;

inline constexpr float kWakeDistance = 400.f;   // player distance that wakes a bot
inline constexpr float kSightRange = 50.f;       // both sight rays
inline constexpr int kSightCount = 20;           // decision steps a sighting lasts
inline constexpr float kArrival = 2.f;           // destination reached
inline constexpr float kAimDistance = 20.f;      // aims at targets within this
inline constexpr float kEffectsRange = 50.f;     // bot-on-bot hits show effects within this of the player
inline constexpr float kPoseNear = 100.f;        // the hand and aim pass runs within this of the camera
inline constexpr float kPoseBehind = 50.f;       // ... or within this when behind it

// Decisions and movement.
inline constexpr float kEyeAbove = 0.5f;             // eye point above the head
inline constexpr float kEyeSideways = 0.5f;          // ... drawn up to this far to either side
inline constexpr float kChoiceAimBelowHead = 0.2f;   // the ray that lets the bot choose the player
inline constexpr float kSightAimBelowHead = 0.3f;    // the sight ray
inline constexpr float kPursuitBeyond = 2.f;         // pursuit point beyond the target
inline constexpr float kSamePoint = 1e-3f;           // closer than this there is no direction
inline constexpr float kDecisionTurn = 0.2f;         // turn fraction per decision step
inline constexpr float kZoneTurn = 0.08f;            // turn fraction per frame on zone return
inline constexpr float kStandDistance = 10.f;        // engaged: stands within this
inline constexpr float kSlowAdvanceDistance = 14.f;  // ... advances slowly up to this
inline constexpr float kBackOffDistance = 5.f;       // ... backs off within this
inline constexpr float kRunDistance = 10.f;          // alerted: walks within, runs beyond
inline constexpr float kFiringAlertDistance = 20.f;  // a firing target within this alerts
inline constexpr float kPartialPathRadius = 10.f;
inline constexpr float kRoamRadius = 20.f;
inline constexpr float kNearPlayerRadius = 30.f;
inline constexpr float kRetreatRadius = 40.f;
inline constexpr float kStrollSpeed = 0.2f;
inline constexpr float kRetreatSpeed = 1.4f;
inline constexpr float kZoneSpeed = 2.f;
inline constexpr float kSpeedEasing = 0.1f;  // per frame
inline constexpr float kSideEasing = 0.4f;   // per frame
inline constexpr float kStrafeDelayMin = 0.4f;
inline constexpr float kStrafeDelayMax = 2.f;
inline constexpr float kJumpHeight = 2.f;
inline constexpr float kJumpDuration = 1.f;
inline constexpr float kGroundSlack = 0.2f;  // ground test reach below the collider
}  // namespace BotTuning

// Firing and shots.
namespace BotTuning {
inline constexpr float kFireGate = 0.9f;           // aim weight above which the bot fires
inline constexpr float kShotTimerRate = 3.f;       // the shot timer runs at three times game speed
inline constexpr float kShotDelay = 0.1f;          // from the shot sound to the hit test
inline constexpr float kShotRadius = 0.25f;        // sphere of the hit test
inline constexpr float kShotReach = 40.f;          // length of the hit test
inline constexpr float kMinSpreadDistance = 0.1f;  // spread divides by the distance, at least this
inline constexpr float kReloadDelay = 0.5f;        // from the emptying shot to the refill
inline constexpr float kAimSideLimit = 4.f;        // sideways offset of the destination for aiming
inline constexpr float kAimRiseRate = 10.f;        // aim weight rise per second
inline constexpr float kDanceFade = 0.1f;          // normalised cross-fade into "Dance"
inline constexpr float kDanceThrow = 20.f;         // upward force on the dropped weapon

// Damage and death.
inline constexpr float kPainVolume = 2.f;
inline constexpr int kPainDraws = 5;            // each pain sound plays on one value in five
inline constexpr float kZoneReturnNear = 10.f;  // a bot this near its destination gets a new one
inline constexpr float kZoneSampleMin = 1.f;    // least search radius of a zone destination
inline constexpr float kFeedDelay = 0.5f;       // death to kill feed, coins and capsule off
inline constexpr float kBoxDelay = 1.f;         // ... then to the loot box
inline constexpr float kBoxLift = 2.f;          // the box drops from this above the bot
inline constexpr int kDiedByHit = 1;            // "die" values
inline constexpr int kDiedInZone = 2;
}  // namespace BotTuning
