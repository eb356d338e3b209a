#pragma once
// Reads a PNG back for the map picture's tests (RGB or RGBA, 8 bits).
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

struct PngImage {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;  // row by row from the top
    bool ok = false;
    const unsigned char* At(int x, int y) const {
        return &pixels[((size_t)y * width + x) * channels];
    }
};

inline PngImage ReadPng(const std::string& path) {
    PngImage img;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return img;
    image.format = PNG_FORMAT_RGB;
    img.width = (int)image.width;
    img.height = (int)image.height;
    img.channels = 3;
    img.pixels.resize(PNG_IMAGE_SIZE(image));
    img.ok = png_image_finish_read(&image, nullptr, img.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return img;
}
