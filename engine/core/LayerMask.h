#pragma once
// Layers 0-31 and masks. Default layers: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; content names the rest.
#include <cstdint>
#include <string>
#include <string_view>

namespace LayerMask {
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast": what queries use when given no mask.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// Names a user layer (8-31) for the run.
void SetLayerName(int layer, std::string name);
uint32_t GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask
