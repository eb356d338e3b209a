#pragma once
// GPU copies of textures (RGBA8, mipmapped, repeating). A texture whose size or pixel
// buffer was replaced is uploaded again; pixels edited in place are not noticed.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Material.h"

class GpuTextureCache {
  public:
    ~GpuTextureCache();
    // The GL texture of t, or a 1x1 white texture for null or empty ones.
    GLuint Get(const std::shared_ptr<const Texture>& t);
    GLuint white();
    // Frees copies of textures that no longer exist.
    void Collect();
    // Blends between mipmap levels (trilinear) or takes the nearest one (cheaper, with
    // visible seams where the level changes), for every texture.
    void SetTrilinear(bool on);

  private:
    struct Entry {
        GLuint id = 0;
        std::weak_ptr<const Texture> source;
        int w = 0, h = 0;
        const uint8_t* data = nullptr;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    // On the texture bound now.
    void ApplyFilter() const;
    GLuint white_ = 0;
    bool trilinear_ = true;
};
