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
