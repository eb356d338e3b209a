#pragma once
// The match map as bytes, so a cache can keep a generated map and give back exactly the same
// one (every float as it was made).
#include <span>
#include <string>
#include <vector>

#include "content/map/MapData.h"

namespace MapDataCodec {
// Every field of map.
std::vector<char> Encode(const MapData& map);
// The map of bytes made by Encode. False, with error saying what is wrong, when the bytes end
// early, run on, or hold sizes no map has; map is then left unusable.
bool Decode(std::span<const char> bytes, MapData& map, std::string& error);
}  // namespace MapDataCodec
