#pragma once
// Procedural textures of the match's ambient props: flip-book sheets for the flag and the
// sign, and the ripples the lakes scroll.
#include "engine/render/Material.h"

namespace AmbientSheets {
inline constexpr int kFlagColumns = 4, kFlagRows = 2;
inline constexpr int kSignColumns = 2, kSignRows = 2;

// A waving flag in kFlagColumns x kFlagRows frames, read along each row, then down.
TexturePtr FlagSheet();
// A sign whose lamps light up one after another, kSignColumns x kSignRows frames.
TexturePtr SignSheet();
// Light ripples on clear ground, tiled across a lake.
TexturePtr WaterRipples();
// An unlit material showing the first frame of `sheet` (the flip-book sets scale and offset).
MaterialPtr SheetMaterial(const std::string& name, TexturePtr sheet);
}  // namespace AmbientSheets
