#pragma once
// The humanoid bones an animator can map (GetBoneTransform). Names are the bone
// objects' names in a character rig ("Hips", "LeftUpperArm", ...).
#include <string_view>

enum class HumanBodyBones : int {
    Hips = 0,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    UpperChest,
    LastBone
};

inline constexpr int kHumanBoneCount = (int)HumanBodyBones::LastBone;

// Object name of a bone in a humanoid rig; "" for LastBone.
std::string_view HumanBoneName(HumanBodyBones bone);
