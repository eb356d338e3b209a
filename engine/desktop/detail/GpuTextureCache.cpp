/*
 * Uploads each texture on first use and returns the same GL name until its source changes, keyed
 * by the address of the shared Texture. An entry remembers the size, pixel pointer and a weak
 * reference from its last upload; Get compares these to decide on a new upload, and Collect drops
 * entries whose reference has died. The minifying filter is one setting for all entries, so it is
 * applied both at upload and when it changes.
 */
#include "engine/desktop/detail/GpuTextureCache.h"

GpuTextureCache::~GpuTextureCache() {
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::white() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GpuTextureCache::Get(const std::shared_ptr<const Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < (size_t)t->width * t->height * 4)
        return white();
    Entry& e = textures_[t.get()];
    // A new Texture may be allocated at the address of a dead one. The expired source catches that
    // even when the size and pixel pointer happen to match.
    bool stale = e.id == 0 || e.w != t->width || e.h != t->height || e.data != t->rgba.data() ||
                 e.source.expired();
    if (!stale) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->rgba.data());
    // The upload replaces level 0 alone, and both minifying filters read the smaller levels, so
    // these are rebuilt each time.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    ApplyFilter();
    e.w = t->width;
    e.h = t->height;
    e.data = t->rgba.data();
    e.source = t;
    return e.id;
}

void GpuTextureCache::Collect() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::SetTrilinear(bool on) {
    if (on == trilinear_) return;
    trilinear_ = on;
    for (auto& [k, e] : textures_) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        ApplyFilter();
    }
}

void GpuTextureCache::ApplyFilter() const {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}
