#include "engine/web/PngDecoder.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// What the libpng callbacks share with the decoder. libpng leaves its callbacks and the
// two read stages below by longjmp, so everything on those frames is plain data: nothing
// there has a destructor that a jump could skip.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
    bool cutShort;
    bool overLimit;
    char message[160];
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset) {
        src->cutShort = true;
        png_error(png, "the data ends early");
    }
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

void OnPngError(png_structp png, png_const_charp message) {
    PngSource* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->message, sizeof src->message, "%s", message);
    if (std::strstr(message, "exceeds user limit")) src->overLimit = true;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms to 8-bit RGBA. False when libpng failed.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparentColour)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != (size_t)png_get_image_width(png, info) * 4)
        png_error(png, "unexpected pixel layout");
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return true;
}

// Reads every row and the chunks after the pixels. False when libpng failed.
bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The size the header claims, read before libpng so that the answer does not hang on
// the wording of its messages. IHDR is always the first chunk.
bool HeaderClaimsTooLarge(const uint8_t* data, size_t size) {
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    return BigEndian32(data + 16) > (uint32_t)kMaxPictureSide ||
           BigEndian32(data + 20) > (uint32_t)kMaxPictureSide;
}

std::string FailureText(const PngSource& src) {
    if (src.overLimit) return "picture too large";
    if (src.cutShort) return "picture cut short";
    return std::string("damaged picture: ") + src.message;
}
}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

DecodedPicture DecodePng(const uint8_t* data, size_t size) {
    DecodedPicture out;
    if (!HasPngSignature(data, size)) {
        out.error = "not a PNG picture";
        return out;
    }
    if (HeaderClaimsTooLarge(data, size)) {
        out.error = "picture too large";
        return out;
    }
    PngSource src{data, size, 0, false, false, {}};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, OnPngError, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        out.error = "damaged picture: out of memory";
        return out;
    }
    png_set_read_fn(png, &src, ReadFromMemory);
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(png, info, &width, &height)) {
        out.error = FailureText(src);
    } else {
        auto texture = std::make_shared<Texture>();
        texture->width = (int)width;
        texture->height = (int)height;
        texture->rgba.resize((size_t)width * height * 4);
        // PNG rows run top to bottom and textures bottom to top: the row pointers flip it.
        std::vector<png_bytep> rows(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = texture->rgba.data() + (size_t)(height - 1 - y) * width * 4;
        if (ReadPixels(png, info, rows.data()))
            out.texture = std::move(texture);
        else
            out.error = FailureText(src);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}
