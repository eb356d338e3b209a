#pragma once
// PNG files written byte by byte for the web tests: independent of libpng, and able to
// write what no encoder would (a header claiming 30000 x 30000, a cut-off file, a bad CRC).
// Pixel data goes in stored (uncompressed) deflate blocks.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace testpng {
using Bytes = std::vector<uint8_t>;

enum ColorType : uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

inline uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBigEndian32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

inline Bytes Signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

inline void AppendChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutBigEndian32(out, (uint32_t)data.size());
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

inline Bytes Ihdr(uint32_t width, uint32_t height, uint8_t bitDepth, ColorType type) {
    Bytes d;
    PutBigEndian32(d, width);
    PutBigEndian32(d, height);
    d.insert(d.end(), {bitDepth, (uint8_t)type, 0, 0, 0});
    return d;
}

// A zlib stream of stored deflate blocks holding raw.
inline Bytes StoredZlib(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian32(z, b << 16 | a);
    return z;
}

// A whole PNG: rows holds each row's samples, top row first, without filter bytes.
// `before` chunks (PLTE, tRNS) go between the header and the pixels.
inline Bytes Png(uint32_t width, uint32_t height, uint8_t bitDepth, ColorType type,
                 const std::vector<Bytes>& rows,
                 const std::vector<std::pair<std::string_view, Bytes>>& before = {}) {
    Bytes out = Signature();
    AppendChunk(out, "IHDR", Ihdr(width, height, bitDepth, type));
    for (auto& [name, data] : before) AppendChunk(out, name, data);
    Bytes raw;
    for (const Bytes& row : rows) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), row.begin(), row.end());
    }
    AppendChunk(out, "IDAT", StoredZlib(raw));
    AppendChunk(out, "IEND", {});
    return out;
}

// An 8-bit RGBA PNG of w x h pixels, rgba top row first.
inline Bytes RgbaPng(uint32_t width, uint32_t height, const Bytes& rgba) {
    std::vector<Bytes> rows;
    for (uint32_t y = 0; y < height; ++y)
        rows.emplace_back(rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
    return Png(width, height, 8, Rgba, rows);
}

// A w x h RGBA picture whose pixel (x, y from the top) is (x, y, x ^ y, 255), modulo 256.
inline Bytes PatternPixels(uint32_t width, uint32_t height) {
    Bytes rgba;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    return rgba;
}
}  // namespace testpng
