#pragma once
// What a layer of an animator is playing (GetCurrentAnimatorStateInfo). A default-made
// info (no controller, no such layer) matches no name and no tag.
#include <string_view>

#include "engine/core/Debug.h"

struct AnimatorStateInfo {
    int fullPathHash = 0;   // StringToHash("<layer>.<state>")
    int shortNameHash = 0;  // StringToHash("<state>")
    int tagHash = 0;
    // Passes of the state so far: 0.5 half way through the first pass, 2.25 a quarter
    // into the third loop; keeps growing past 1 for a state that does not loop.
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one pass
    float speed = 1.f;
    bool loop = false;
    bool valid = false;

    // True for the state's short name or its "<layer>.<state>" path.
    bool IsName(std::string_view name) const {
        if (!valid) return false;
        int h = StringToHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return valid && StringToHash(tag) == tagHash; }
};
