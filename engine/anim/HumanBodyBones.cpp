/*
 * Maps a humanoid bone to its object name through a table that must stay in the enum's order,
 * since the enum value is the index.
 */
#include "engine/anim/HumanBodyBones.h"

std::string_view HumanBoneName(HumanBodyBones bone) {
    static constexpr std::string_view kNames[kHumanBoneCount] = {
        "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
        "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
        "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
        "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",    "LeftToes",
        "RightToes",    "UpperChest",
    };
    // The range check also catches LastBone, whose value equals the table size.
    int i = (int)bone;
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view{};
}
