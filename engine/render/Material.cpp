/*
 * Keeps texture offsets and scales by property name and builds plain coloured materials.
 * "_MainTex" is routed to its own fields in setters and getters alike, so code using the name and
 * code using the fields see the same value; other names live in the maps.
 */
#include "engine/render/Material.h"

#include <utility>

void Material::SetTextureOffset(const std::string& prop, const Vector2& v) {
    if (prop == "_MainTex")
        mainTextureOffset = v;
    else
        textureOffsets[prop] = v;
}
Vector2 Material::GetTextureOffset(const std::string& prop) const {
    if (prop == "_MainTex") return mainTextureOffset;
    // Looked up with find, not operator[], so asking for an unset name adds no entry.
    auto it = textureOffsets.find(prop);
    return it == textureOffsets.end() ? Vector2(0) : it->second;
}
void Material::SetTextureScale(const std::string& prop, const Vector2& v) {
    if (prop == "_MainTex")
        mainTextureScale = v;
    else
        textureScales[prop] = v;
}
Vector2 Material::GetTextureScale(const std::string& prop) const {
    if (prop == "_MainTex") return mainTextureScale;
    auto it = textureScales.find(prop);
    // An unset scale is 1, which leaves the tiling unchanged; 0 would collapse it.
    return it == textureScales.end() ? Vector2(1) : it->second;
}

MaterialPtr MakeColourMaterial(std::string name, const Color& color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}
