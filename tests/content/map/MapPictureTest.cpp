// The top-down map picture: size, what it shows, and bad requests.
#include <gtest/gtest.h>

#include "PngReader.h"
#include "content/map/MapColors.h"
#include "content/map/MapData.h"
#include "content/map/MapPicture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Pixel of world (x, z) in a size x size picture, north up.
std::pair<int, int> PixelOf(float x, float z, int size) {
    // k is pixels per metre. Picture rows run downwards while z grows to the north, so z is
    // flipped: the north-west corner (-kHalf, kHalf) gives pixel (0, 0). The far edges give size
    // itself, one past the last pixel, so points must lie inside the map.
    const float k = (float)size / MapData::kSize;
    return {(int)((x + MapData::kHalf) * k), (int)((MapData::kHalf - z) * k)};
}
bool IsColor(const unsigned char* p, const Color& c) {
    auto near = [](unsigned char v, float f) {
        // Rounds the colour to the nearest byte and allows one step either way: 0.5 becomes 128,
        // so 127 to 129 match.
        return std::abs((int)v - (int)(f * 255.f + 0.5f)) <= 1;
    };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}
}  // namespace

TEST(MapPicture, WritesASquarePngOfTheRequestedSize) {
    TempDir dir;
    for (int size : {64, 300}) {
        const std::string path = dir.str() + "/map" + std::to_string(size) + ".png";
        ASSERT_TRUE(WriteMapPicture(path, size, nullptr));
        const PngImage img = ReadPng(path);
        ASSERT_TRUE(img.ok);
        EXPECT_EQ(img.width, size);
        EXPECT_EQ(img.height, size);
    }
}

TEST(MapPicture, ShowsMarkersSpawnsAndWater) {
    TempDir dir;
    const int size = 1024;
    const std::string path = dir.str() + "/map.png";
    ASSERT_TRUE(WriteMapPicture(path, size, nullptr));
    const PngImage img = ReadPng(path);
    ASSERT_TRUE(img.ok);
    const MapData& m = MatchMapData();
    const Vector3 s = m.spawnPoints.front();
    auto [sx, sy] = PixelOf(s.x, s.z, size);
    EXPECT_TRUE(IsColor(img.At(sx, sy), MapColors::SpawnPoint()));
    int yellow = 0;
    for (const Vector3& p : m.itemPlacers) {
        auto [x, y] = PixelOf(p.x, p.z, size);
        yellow += IsColor(img.At(x, y), MapColors::ItemMarker());
    }
    EXPECT_GT(yellow, (int)m.itemPlacers.size() / 2);  // spawns and links may cover a few
    const MapLake& lake = m.lakes.front();
    auto [lx, ly] = PixelOf(lake.center.x, lake.center.y, size);
    const unsigned char* w = img.At(lx, ly);
    // Compares channels instead of an exact colour, so the water may vary in shade as long as blue
    // dominates.
    EXPECT_GT(w[2], w[1]);  // blue above green
    EXPECT_GT(w[2], w[0]);
}

TEST(MapPicture, RefusesBadSizesAndPathsWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(WriteMapPicture("/tmp/never.png", 4, nullptr));
    EXPECT_TRUE(log.Contains("out of 16..8192"));
    // The size is valid this time, so the path is the only reason to refuse. The log still holds
    // the first message, but the two texts differ and cannot be confused.
    EXPECT_FALSE(WriteMapPicture("/nonexistent-folder/map.png", 64, nullptr));
    EXPECT_TRUE(log.Contains("cannot write /nonexistent-folder/map.png"));
}
