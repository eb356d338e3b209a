// The map as bytes: a map read back is the same map to the last bit, and bytes that are not a
// whole map are refused.
#include <gtest/gtest.h>

#include "content/map/MapData.h"
#include "content/map/MapDataCodec.h"
#include "content/map/MapPicture.h"
#include "engine/render/Material.h"

TEST(MapDataCodecTest, AMapReadBackIsTheSameMap) {
    const MapData& map = MatchMapData();
    const std::vector<char> bytes = MapDataCodec::Encode(map);
    MapData back;
    std::string error;
    ASSERT_TRUE(MapDataCodec::Decode(bytes, back, error)) << error;
    EXPECT_EQ(MapDataCodec::Encode(back), bytes);
    EXPECT_EQ(*back.heights, *map.heights);
    ASSERT_EQ(back.buildings.size(), map.buildings.size());
    EXPECT_EQ(back.buildings.back().name, map.buildings.back().name);
    EXPECT_EQ(back.buildings.back().doors.size(), map.buildings.back().doors.size());
    EXPECT_EQ(back.towns.front().name, map.towns.front().name);
    EXPECT_EQ(back.SurfaceHeight(12.5f, -40.f), map.SurfaceHeight(12.5f, -40.f));
}

TEST(MapDataCodecTest, BytesThatAreNotAWholeMapAreRefused) {
    const std::vector<char> good = MapDataCodec::Encode(MatchMapData());
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* error;
    };
    std::vector<char> stray = good;
    stray.push_back(0);
    std::vector<char> hugeCount = good;
    hugeCount[0] = hugeCount[1] = hugeCount[2] = hugeCount[3] = (char)0xff;
    std::vector<char> fewHeights = good;
    fewHeights[0] = 5, fewHeights[1] = fewHeights[2] = fewHeights[3] = 0;
    const Case cases[] = {
        {"nothing", {}, "ends early"},
        {"cut inside the heights", {good.begin(), good.begin() + 1000}, "ends early"},
        {"cut inside the buildings", {good.begin(), good.end() - 7}, "ends early"},
        {"a stray byte at the end", stray, "stray bytes"},
        {"an impossible count", hugeCount, "bad count"},
        {"a heightfield of another size", fewHeights, "samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapData map;
        std::string error;
        EXPECT_FALSE(MapDataCodec::Decode(c.bytes, map, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(MapGroundPictureTest, AKeptPictureIsUsedAndOneOfAnotherSizeRefused) {
    // A size nothing else asks for, so that no drawing of it exists yet in this process.
    const int size = 23;
    std::vector<char> rgb((size_t)size * size * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = (char)(i * 7);
    std::string error;
    EXPECT_FALSE(AdoptMapGround(size, std::span<const char>(rgb).first(rgb.size() - 3), error));
    EXPECT_NE(error.find("23 pixels square"), std::string::npos) << error;
    ASSERT_TRUE(AdoptMapGround(size, rgb, error));
    EXPECT_EQ(EncodeMapGround(size), rgb);
    // The texture shows the kept pixels, north up (its rows run bottom up).
    const auto texture = MapGroundTexture(size);
    ASSERT_EQ(texture->width, size);
    const size_t lastRow = (size_t)(size - 1) * size;
    EXPECT_EQ((char)texture->rgba[lastRow * 4 + 1], rgb[1]);
    EXPECT_EQ(texture->rgba[lastRow * 4 + 3], 255);
}
