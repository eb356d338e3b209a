#pragma once
// Surface description read by the renderer and animated by scene scripts
// (texture scroll and tiling, flip-books, colour).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the bottom
    // Repeats across uv beyond 0..1 (tiled materials); a picture shown once clamps, so its
    // border does not pick up the opposite edge when filtered.
    bool repeat = true;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Material {
    std::string name;
    Color color = Color::white();
    TexturePtr mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    bool transparent = false;
    bool unlit = false;
    // Named secondary textures' offsets and scales ("_DetailAlbedoMap", ...).
    std::map<std::string, Vector2> textureOffsets;
    std::map<std::string, Vector2> textureScales;

    void SetTextureOffset(const std::string& prop, const Vector2& v);
    Vector2 GetTextureOffset(const std::string& prop) const;
    void SetTextureScale(const std::string& prop, const Vector2& v);
    Vector2 GetTextureScale(const std::string& prop) const;
};
using MaterialPtr = std::shared_ptr<Material>;

// A new material of one colour.
MaterialPtr MakeColourMaterial(std::string name, const Color& color);
