/*
 * Keeps one process-wide table of 32 layer names, created on first use, and translates between
 * names, layer numbers and bit masks. GetMask goes through NameToLayer, so names set at run time
 * count too.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <mutex>

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

namespace LayerMask {
int NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}
std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : "";
}
void SetLayerName(int layer, std::string name) {
    if (layer >= 8 && layer < 32) Names()[layer] = std::move(name);
}
// Unknown names add no bit. "Water" and "UI" give bits 4 and 5, so 0x30.
uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}
}  // namespace LayerMask
