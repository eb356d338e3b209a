#include "content/world/AmbientSheets.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
constexpr int kFrameSize = 32;  // pixels per frame side

uint8_t Byte(float v) {
    return (uint8_t)std::clamp((int)std::lround(v * 255.f), 0, 255);
}

// A sheet of columns x rows frames. `paint` gets the frame index (along the row, then
// down), u and v within the frame (0..1, v up) and returns the colour. A flip-book shows
// row r of the sheet at texture offset -r/rows, which wraps: row 0 is the bottom band of
// the picture and the later rows follow from the top band down.
TexturePtr Sheet(const std::string& name, int columns, int rows,
                 const std::function<Color(int, float, float)>& paint) {
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = columns * kFrameSize;
    tex->height = rows * kFrameSize;
    tex->rgba.resize((size_t)tex->width * (size_t)tex->height * 4);
    for (int py = 0; py < tex->height; ++py) {
        const int band = py / kFrameSize;  // 0 at the bottom
        const int row = band == 0 ? 0 : rows - band;
        for (int px = 0; px < tex->width; ++px) {
            const int frame = row * columns + px / kFrameSize;
            const float u = ((float)(px % kFrameSize) + 0.5f) / (float)kFrameSize;
            const float v = ((float)(py % kFrameSize) + 0.5f) / (float)kFrameSize;
            const Color c = paint(frame, u, v);
            uint8_t* p = &tex->rgba[((size_t)py * (size_t)tex->width + (size_t)px) * 4];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
        }
    }
    return tex;
}
}  // namespace

namespace AmbientSheets {
TexturePtr FlagSheet() {
    const int frames = kFlagColumns * kFlagRows;
    return Sheet("FlagSheet", kFlagColumns, kFlagRows, [frames](int f, float u, float v) {
        // A wave runs from the pole (u = 0) to the free end, growing toward it; it shades the
        // cloth's two bands and bends their border.
        const float phase = 2.f * Mathf::PI * (float)f / (float)frames;
        const float wave = std::sin(u * 7.f - phase) * u;
        const float border = 0.5f + 0.08f * wave;
        const Color band = v > border ? Color(0.9f, 0.75f, 0.1f, 1) : Color(0.1f, 0.35f, 0.7f, 1);
        const float light = 0.8f + 0.2f * std::cos(u * 7.f - phase);
        return Color(band.r * light, band.g * light, band.b * light, 1);
    });
}

TexturePtr SignSheet() {
    const int frames = kSignColumns * kSignRows;
    return Sheet("SignSheet", kSignColumns, kSignRows, [frames](int f, float u, float v) {
        // A dark board with a lamp per frame along the middle; frame f lights lamps 0..f.
        const float cell = u * (float)frames;
        const int lamp = std::min((int)cell, frames - 1);
        const float du = cell - (float)lamp - 0.5f, dv = v - 0.5f;
        const bool inLamp = du * du + dv * dv * 4.f < 0.12f;
        if (!inLamp)
            return v < 0.1f || v > 0.9f ? Color(0.6f, 0.6f, 0.6f, 1) : Color(0.12f, 0.1f, 0.1f, 1);
        return lamp <= f ? Color(1.f, 0.35f, 0.2f, 1) : Color(0.3f, 0.1f, 0.08f, 1);
    });
}

TexturePtr WaterRipples() {
    auto tex = std::make_shared<Texture>();
    tex->name = "WaterRipples";
    tex->width = tex->height = 64;
    tex->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Whole periods across the tile, so that it repeats without seams.
            const float a = 2.f * Mathf::PI * (float)x / 64.f,
                        b = 2.f * Mathf::PI * (float)y / 64.f;
            const float r = 0.5f + 0.25f * std::sin(a * 2.f + std::sin(b) * 1.5f) +
                            0.25f * std::sin(b * 3.f + std::cos(a) * 2.f);
            const uint8_t shade = Byte(0.82f + 0.18f * r);
            uint8_t* p = &tex->rgba[(size_t)(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = shade, p[3] = 255;
        }
    }
    return tex;
}

MaterialPtr SheetMaterial(const std::string& name, TexturePtr sheet) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->mainTexture = std::move(sheet);
    m->unlit = true;
    return m;
}
}  // namespace AmbientSheets
