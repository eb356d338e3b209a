/*
 * Writes and reads RGBA pictures through libpng's simplified interface, where one png_image
 * carries the size, format and error text from call to call. ReadPng changes the caller's size and
 * pixels only after the whole file has been decoded.
 */
#include "engine/desktop/PngFile.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    // The casts keep the product from overflowing int. A 2 by 3 image needs 24 bytes; a longer
    // buffer is accepted and its tail ignored.
    if (w <= 0 || h <= 0 || rgba.size() < (size_t)w * (size_t)h * 4) {
        Debug::LogError("PNG not written: bad image size for " + path);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_RGBA;
    // Written beside the target and renamed over it, so a failed write (a full disk)
    // leaves an older picture of the same name as it was.
    const std::string partial = path + ".partial-" + std::to_string((long)getpid());
    if (!png_image_write_to_file(&image, partial.c_str(), 0, rgba.data(), w * 4, nullptr)) {
        Debug::LogError("PNG not written: " + path + ": " + image.message);
        png_image_free(&image);
        std::remove(partial.c_str());
        return false;
    }
    // Both names are in the same directory, so the rename replaces the target in one step.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        Debug::LogError("PNG not written: " + path + ": " + std::strerror(errno));
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Debug::LogError("PNG not read: " + path + ": " + image.message);
        return false;
    }
    // The format must be set between the two read calls: it fixes the buffer size and makes libpng
    // convert, so grey or palette files also come out as four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        Debug::LogError("PNG not read: " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    w = (int)image.width;
    h = (int)image.height;
    rgba = std::move(buf);
    return true;
}
