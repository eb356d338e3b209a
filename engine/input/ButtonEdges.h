#pragma once
// One button's held state and the frames in which its last press and release read.
// ControlState uses it for named buttons, the platform input for physical keys.
#include <cstdint>

struct ButtonEdges {
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;

    // A press: held at once, "down" in edgeFrame. Returns false (and changes nothing)
    // while already held.
    bool Press(int64_t edgeFrame) {
        if (held) return false;
        held = true;
        downFrame = edgeFrame;
        return true;
    }
    // A release: not held at once, "up" in edgeFrame. Returns false while not held.
    bool Release(int64_t edgeFrame) {
        if (!held) return false;
        held = false;
        upFrame = edgeFrame;
        return true;
    }
    bool Down(int64_t frame) const { return downFrame == frame; }
    bool Up(int64_t frame) const { return upFrame == frame; }
};
