/*
 * Rasterises shapes given in world (x, z) into a square byte buffer, then exports that buffer as a
 * PNG file or a texture. The shape calls convert their points with ToPixel, walk the block of
 * pixels around the shape and pass covered pixels to Set or Blend, which drop those outside the
 * canvas. The buffer holds size_ * size_ * 3 bytes from construction on, and the pixel offsets and
 * both exports depend on that length.
 */
#include "content/map/PictureCanvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"

namespace {
// Clamped before scaling, since a value outside 0 to 1 would wrap in the byte cast. Rounding lets
// a byte read by Get be stored again unchanged.
uint8_t ToByte(float v) {
    return (uint8_t)std::lround(Mathf::Clamp01(v) * 255.f);
}
// Twice the signed area of triangle a, b, p; the sign tells the side of line a-b on which p lies.
// For (0, 0), (4, 0) and (0, 4) it is 16.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by a long jump, so this part holds no object with a destructor.
bool WriteRgbPng(FILE* file, const uint8_t* rgb, int size) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a libpng call below lands here. The jump point must be set before the first of
    // them, and png and info stay valid because neither is reassigned in between.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)size, (png_uint_32)size, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, rgb + (size_t)y * (size_t)size * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

PictureCanvas::PictureCanvas(int size, float half)
    : size_(size), half_(half), rgb_((size_t)size * size * 3, 0) {}

// Rows grow as z falls. With size 4 and half 2, world (0, 1) gives (2, 1).
Vector2 PictureCanvas::ToPixel(float x, float z) const {
    const float k = (float)size_ / (2.f * half_);
    return {(x + half_) * k, (half_ - z) * k};
}

Vector2 PictureCanvas::ToWorld(int px, int py) const {
    const float k = (2.f * half_) / (float)size_;
    return {-half_ + ((float)px + 0.5f) * k, half_ - ((float)py + 0.5f) * k};
}

void PictureCanvas::Set(int px, int py, const Color& c) {
    if (px < 0 || py < 0 || px >= size_ || py >= size_) return;
    uint8_t* p = &rgb_[((size_t)py * size_ + px) * 3];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b);
}

Color PictureCanvas::Get(int px, int py) const {
    if (px < 0 || py < 0 || px >= size_ || py >= size_) return Color::black();
    const uint8_t* p = &rgb_[((size_t)py * size_ + px) * 3];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f};
}

void PictureCanvas::Blend(int px, int py, const Color& c) {
    if (px < 0 || py < 0 || px >= size_ || py >= size_) return;
    const Color under = Get(px, py);
    Set(px, py, Color::Lerp(under, Color(c.r, c.g, c.b, 1.f), c.a));
}

void PictureCanvas::FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    a = ToPixel(a.x, a.y), b = ToPixel(b.x, b.y), c = ToPixel(c.x, c.y);
    // The inside test wants all three edge values nonnegative, so a triangle wound the other way
    // has two corners swapped.
    if (Cross(a, b, c) < 0.f) std::swap(b, c);
    // The box is clipped to the canvas; a triangle wholly outside it gives an empty range and
    // draws nothing.
    const int x0 = std::max(0, (int)std::floor(std::min({a.x, b.x, c.x})));
    const int x1 = std::min(size_ - 1, (int)std::ceil(std::max({a.x, b.x, c.x})));
    const int y0 = std::max(0, (int)std::floor(std::min({a.y, b.y, c.y})));
    const int y1 = std::min(size_ - 1, (int)std::ceil(std::max({a.y, b.y, c.y})));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p((float)x + 0.5f, (float)y + 0.5f);
            // Pixel centres on the top-left edges count, so that shared edges are filled once.
            if (Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f)
                Blend(x, y, color);
        }
}

void PictureCanvas::Line(Vector2 a, Vector2 b, const Color& color, float widthPixels) {
    a = ToPixel(a.x, a.y), b = ToPixel(b.x, b.y);
    const float len = glm::length(b - a);
    // Stamps at most one pixel apart leave no gaps, and the minimum of 1 avoids dividing by zero
    // when both ends coincide.
    const int steps = std::max(1, (int)std::ceil(len));
    // With the 0.25 added below, width 1 covers a single pixel (limit 0.5) and width 2 a plus of
    // five (limit 1.25).
    const float r = widthPixels * 0.5f;
    for (int i = 0; i <= steps; ++i) {
        const Vector2 p = a + (b - a) * ((float)i / (float)steps);
        for (int dy = -(int)std::ceil(r); dy <= (int)std::ceil(r); ++dy)
            for (int dx = -(int)std::ceil(r); dx <= (int)std::ceil(r); ++dx)
                if ((float)(dx * dx + dy * dy) <= r * r + 0.25f)
                    Set((int)std::floor(p.x) + dx, (int)std::floor(p.y) + dy, color);
    }
}

void PictureCanvas::Dot(Vector2 p, float radiusPixels, const Color& color) {
    p = ToPixel(p.x, p.y);
    const int r = (int)std::ceil(radiusPixels);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if ((float)(dx * dx + dy * dy) <= radiusPixels * radiusPixels)
                Set((int)std::floor(p.x) + dx, (int)std::floor(p.y) + dy, color);
}

bool PictureCanvas::WritePng(const std::string& path) const {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Debug::LogError("Map picture: cannot write " + path);
        return false;
    }
    // Flushing here reveals errors of buffered writes, which FileCloser would drop on closing.
    if (!WriteRgbPng(file.get(), rgb_.data(), size_) || std::fflush(file.get()) != 0) {
        Debug::LogError("Map picture: writing " + path + " failed");
        return false;
    }
    return true;
}

bool PictureCanvas::SetRgb(std::vector<uint8_t> rgb) {
    // A wrong length would break the offsets used by Set, Get and both exports.
    if (rgb.size() != rgb_.size()) return false;
    rgb_ = std::move(rgb);
    return true;
}

std::shared_ptr<Texture> PictureCanvas::ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = size_;
    t->rgba.resize((size_t)size_ * size_ * 4);
    for (int py = 0; py < size_; ++py) {
        const uint8_t* src = &rgb_[(size_t)py * size_ * 3];
        // Rows are flipped: with size 4, canvas row 0 fills texture row 3.
        uint8_t* dst = &t->rgba[(size_t)(size_ - 1 - py) * size_ * 4];
        for (int px = 0; px < size_; ++px, src += 3, dst += 4) {
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
        }
    }
    return t;
}
