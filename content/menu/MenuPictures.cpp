#include "content/menu/MenuPictures.h"

#include "content/match/Icons.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace MenuPictures {
std::shared_ptr<Sprite> Paint(const std::string& name, int size, const Shader& shader) {
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = tex->height = size;
    tex->rgba.resize((size_t)size * size * 4);
    uint8_t* p = tex->rgba.data();
    const float half = (float)size / 2.f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px, p += 4) {
            const Color c = shader((float)px + 0.5f - half, (float)py + 0.5f - half);
            p[0] = (uint8_t)(Mathf::Clamp01(c.r) * 255);
            p[1] = (uint8_t)(Mathf::Clamp01(c.g) * 255);
            p[2] = (uint8_t)(Mathf::Clamp01(c.b) * 255);
            p[3] = (uint8_t)(Mathf::Clamp01(c.a) * 255);
        }
    return Icons::FromTexture(tex);
}
}  // namespace MenuPictures
