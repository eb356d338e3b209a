#pragma once
// PNG pictures held in memory, decoded by libpng into textures for the screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Material.h"

// A picture wider or taller than this, in pixels, is refused before its pixels are read.
inline constexpr int kMaxPictureSide = 2048;

struct DecodedPicture {
    TexturePtr texture;  // 8-bit RGBA, row 0 at the bottom; null on failure
    std::string error;   // why there is no texture; empty on success
};

// True when data starts with the eight bytes every PNG file starts with.
bool HasPngSignature(const uint8_t* data, size_t size);

// Decodes a whole PNG of any colour type, bit depth or interlacing. Errors: "not a PNG
// picture", "picture too large" (a side over kMaxPictureSide), "picture cut short" (the
// data ends before the picture does), "damaged picture: <libpng's reason>".
DecodedPicture DecodePng(const uint8_t* data, size_t size);
