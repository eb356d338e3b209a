#pragma once
// Area ids and flags on the built mesh. A polygon's flags hold the bit of its area
// (1 << area), which is what area masks select; its Detour area id picks its cost.
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <vector>

#include "engine/nav/NavMeshBuildInput.h"

namespace NavAreas {
// Detour filters carry 16 flag bits, so areas 0..15 can be told apart by masks.
inline constexpr int kMaskableAreas = 16;
inline constexpr unsigned char kWalkable = 0;
// Detour area ids from here up carry the cost of links with their own cost modifier.
inline constexpr int kFirstCostArea = kMaskableAreas;

using CostTable = std::array<float, DT_MAX_AREAS>;

inline unsigned short FlagsOf(int area) {
    return (unsigned short)(1u << area);
}
// Area mask (-1 for all) as Detour include flags.
inline unsigned short IncludeFlags(int areaMask) {
    return (unsigned short)(areaMask & 0xffff);
}

// Detour area id per link (its declared area, or a cost area for a cost modifier) and the
// cost of every area id. Declared areas outside 0..15 fall back to 0.
void AssignLinkAreas(const std::vector<NavMeshLinkInput>& links,
                     std::vector<unsigned char>& areaIds, CostTable& costs);
// A filter that admits the areas of areaMask, with the mesh's area costs.
dtQueryFilter MakeFilter(int areaMask, const CostTable& costs);
}  // namespace NavAreas
