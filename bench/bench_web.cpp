// What a remote picture costs: decoding a 1024 x 1024 PNG (deflate-compressed as an image
// editor writes it), and a whole download of it from a server on 127.0.0.1 (worker thread
// start, connection, transfer, decode) until the sequence polling it sees it done.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/web/PictureDownload.h"
#include "engine/web/PngDecoder.h"
#include "tests/engine/web/LocalHttpServer.h"

namespace {
constexpr int kSide = 1024;

// A picture with gradients, edges and some noise, so that it compresses like a real one.
std::vector<uint8_t> NewsPicturePng() {
    std::vector<uint8_t> rgba((size_t)kSide * kSide * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &rgba[((size_t)y * kSide + x) * 4];
            p[0] = uint8_t(x / 4 + (noise >> 29));
            p[1] = uint8_t(y / 4 + ((x / 64 + y / 64) % 2) * 40);
            p[2] = uint8_t((x ^ y) / 8 + (noise >> 30));
            p[3] = 255;
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kSide;
    image.height = kSide;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr);
    png.resize(size);
    return png;
}

const std::vector<uint8_t>& Picture() {
    static const std::vector<uint8_t> png = NewsPicturePng();
    return png;
}

void BM_DecodePng1024(benchmark::State& state) {
    const std::vector<uint8_t>& png = Picture();
    for (auto _ : state) {
        DecodedPicture d = DecodePng(png.data(), png.size());
        if (!d.texture) state.SkipWithError(d.error.c_str());
        benchmark::DoNotOptimize(d.texture);
    }
    state.counters["png_kib"] = png.size() / 1024.0;
    state.SetBytesProcessed(state.iterations() * (int64_t)kSide * kSide * 4);
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

void BM_DownloadPng1024(benchmark::State& state) {
    const std::vector<uint8_t>& png = Picture();
    LocalHttpServer server;
    server.Add("/news.png", LocalHttpServer::Answer(200, std::string(png.begin(), png.end())));
    for (auto _ : state) {
        PictureDownload d(server.Url("/news.png"));
        // Polled as a 1000 fps frame loop would poll it.
        while (!d.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!d.succeeded()) state.SkipWithError(d.error().c_str());
    }
}
BENCHMARK(BM_DownloadPng1024)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
