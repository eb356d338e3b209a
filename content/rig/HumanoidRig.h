#pragma once
// The character rig shared by the player and the bots: a 1.8 m humanoid of named bone
// objects under one root, box meshes per bone, hit colliders per bone (when the physics
// service is built), an Animator with the bones bound and a HumanoidPoseDriver.
//
// Bones (all below the root, rest pose facing +Z, feet at the root's origin):
//   Hips / Spine / Chest / Neck / Head, Chest / {Left,Right}Shoulder / {..}UpperArm /
//   {..}LowerArm / {..}Hand, Hips / {Left,Right}UpperLeg / {..}LowerLeg / {..}Foot / {..}Toes.
// Slots: "WeaponHolder" under RightHand (weapons parented there point along its +Z, which
// is the aim direction while aiming), "HelmetSlot" under Head, "BagSlot" under Chest.
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class GameObject;
class Transform;

struct RigOptions {
    // Standing height in metres; the skeleton scales with it.
    float height = 1.8f;
    // Colour of the clothes (the outfit material shared by torso and limbs) and of skin.
    Color outfitColor{0.36f, 0.42f, 0.30f};
    Color skinColor{0.85f, 0.68f, 0.55f};
    bool meshes = true;
    // Per-bone hit colliders; needs the physics service (left out without it).
    bool colliders = true;
    // Layer of the bone objects and their colliders; -1 keeps the new objects' default.
    int boneLayer = -1;
    bool weaponHolder = true;
    bool outfitSlots = true;
    // Controller the animator runs; null leaves it without one.
    AnimatorControllerPtr controller;
};

// Builds the rig as a new object (root of the active scene, or a child of parent). The
// animator and the pose driver sit on the returned root.
GameObject* BuildHumanoidRig(std::string name, Transform* parent = nullptr,
                             const RigOptions& options = {});

// The rig's outfit material (shared by its clothed parts), or null for another object.
// Changing its colour recolours the character.
MaterialPtr RigOutfitMaterial(GameObject* rig);
MaterialPtr RigSkinMaterial(GameObject* rig);
