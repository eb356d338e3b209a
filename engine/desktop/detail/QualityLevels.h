#pragma once
// What each quality level (QualitySettings, 0 lowest .. 5 highest) means to the desktop
// renderer. Every level differs from its neighbours in at least one of these.
struct QualityProfile {
    float renderScale;   // resolution of the 3D pass relative to the window (above 1: supersampled)
    float viewDistance;  // share of the camera's far clip distance drawn; the fog closes in alike
    float detailCull;    // renderers whose size is below this share of their distance are skipped
    int msaaSamples;     // multisampling of the 3D pass (0: none)
    bool trilinear;      // textures blend between mipmap levels (else the nearest level)
};

// The profile of a level; levels outside 0..5 read as the nearest one.
const QualityProfile& QualityProfileOf(int level);
