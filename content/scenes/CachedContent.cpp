/*
 * Gets slow-to-make content from a cache folder or makes it. Each item is a pair of functions, one
 * that takes kept bytes into use and one that makes the content and encodes it; Reuse tries the
 * first and falls back to the second.
 */
#include "content/scenes/CachedContent.h"

#include "content/audio/SynthClips.h"
#include "content/map/MapData.h"
#include "content/map/MapDataCodec.h"
#include "content/map/MapPicture.h"
#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"

namespace {
// The size the match HUD's minimap asks for.
constexpr int kMinimapSize = 256;
}  // namespace

namespace CachedContent {

void Reuse(const std::string& dir, const std::string& name, uint32_t version, const Adopt& adopt,
           const Make& make) {
    std::string error;
    {
        // Lives in its own block so that it is destroyed before make runs; adopt must not hold on
        // to the span.
        CacheFile::Contents kept;
        if (CacheFile::Load(dir, name, version, kept, error) && adopt(kept.bytes(), error)) return;
    }
    // A missing file leaves error empty and so passes without a warning.
    if (!error.empty()) Debug::LogWarning("cache: " + name + ": " + error + "; making it again");
    // make runs as an argument, so the content is made even when saving fails.
    if (!CacheFile::Save(dir, name, version, make(), error)) Debug::LogWarning("cache: " + error);
}

void PrepareMatch(const std::string& cacheDir) {
    if (cacheDir.empty()) return;
    if (!MatchMapDataMade())
        Reuse(
            cacheDir, "match-map", kMatchMapVersion,
            [](std::span<const char> bytes, std::string& error) {
                // Decoded into a local first, so a failed decode adopts nothing.
                MapData map;
                if (!MapDataCodec::Decode(bytes, map, error)) return false;
                AdoptMatchMapData(std::move(map));
                return true;
            },
            [] { return MapDataCodec::Encode(MatchMapData()); });
    // The minimap's picture, at the size the match HUD asks for.
    Reuse(
        cacheDir, "map-ground-256", kMatchMapVersion,
        [](std::span<const char> bytes, std::string& error) {
            // The size is also written into the name map-ground-256, so the two must change
            // together.
            return AdoptMapGround(kMinimapSize, bytes, error);
        },
        [] { return EncodeMapGround(kMinimapSize); });
    if (!SynthClipsAllMade())
        Reuse(cacheDir, "sounds", kSynthClipsVersion, DecodeSynthClips, EncodeSynthClips);
}

}  // namespace CachedContent
