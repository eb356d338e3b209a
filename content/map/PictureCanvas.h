#pragma once
// PictureCanvas: an RGB raster over the map's square (north up) with the few drawing
// operations the map picture needs, and its PNG file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Texture;

class PictureCanvas {
  public:
    // size x size pixels covering the square [-half, half] in x and z.
    PictureCanvas(int size, float half);

    int size() const { return size_; }
    // Pixel column and row (fractional) of world (x, z).
    Vector2 ToPixel(float x, float z) const;
    // World (x, z) at the centre of pixel (px, py).
    Vector2 ToWorld(int px, int py) const;

    void Set(int px, int py, const Color& c);
    Color Get(int px, int py) const;
    // Blends c over a triangle / a line / a dot given in world (x, z), c.a the opacity.
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color);
    void Line(Vector2 a, Vector2 b, const Color& color, float widthPixels);
    void Dot(Vector2 p, float radiusPixels, const Color& color);

    // The pixels: RGB rows from the north edge down, size() x size() of them.
    const std::vector<uint8_t>& rgb() const { return rgb_; }
    // Replaces every pixel; false (nothing changes) when rgb is not size() x size() pixels.
    bool SetRgb(std::vector<uint8_t> rgb);

    // The picture as an opaque RGBA texture (texture rows run bottom up, so north stays up).
    std::shared_ptr<Texture> ToTexture(const std::string& name) const;
    // Writes an 8-bit RGB PNG; false with a log line on failure.
    bool WritePng(const std::string& path) const;

  private:
    void Blend(int px, int py, const Color& c);

    int size_;
    float half_;
    std::vector<uint8_t> rgb_;
};
