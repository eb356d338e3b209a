/*
 * Draws text as quads cut from a glyph atlas texture and keeps finished layouts between frames.
 * Draw sets the frame number and scale that DrawText and LayoutCached read. DrawText fetches the
 * layout, asks the atlas for each glyph picture and queues a quad in batch_. New pictures exist
 * only in memory until UploadAtlas copies them to the texture, which has to happen before
 * batch_.End.
 */
#include "engine/desktop/UIRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/TextEngine.h"

UIRenderer::~UIRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

// Needs a current GL context. The texture gets its storage later, in UploadAtlas.
bool UIRenderer::Init() {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red reads as white with that alpha, so glyphs share the image shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return batch_.Init();
}

void UIRenderer::UploadAtlas() {
    GlyphAtlas& atlas = text_.atlas();
    int size = atlas.size();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are one byte per pixel without padding; the default alignment of 4 would misread sizes
    // that are no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new generation means sending the whole atlas with fresh storage. Otherwise only the
    // changed rows go: dirty 10 to 14 sends 4 rows starting at byte 10 * size.
    if (atlasGeneration_ != atlas.generation()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        atlasGeneration_ = atlas.generation();
    } else if (atlas.dirtyEnd() > atlas.dirtyBegin()) {
        int y0 = atlas.dirtyBegin(), rows = atlas.dirtyEnd() - y0;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, size, rows, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data() + (size_t)y0 * size);
    }
    atlas.MarkClean();
}

const TextLayoutResult& UIRenderer::LayoutCached(const std::vector<ColoredText>& pieces,
                                                 const TextLayoutSettings& s) {
    std::string key;
    for (const ColoredText& p : pieces) {
        key += p.text;
        key.push_back('\x1f');
        key.append((const char*)&p.color, sizeof(Color));
    }
    // The settings are part of the key, so a change of size, alignment or rectangle makes a new
    // entry.
    key.append((const char*)&s, sizeof s);
    CachedText& c = cache_[key];
    // 0 marks an entry just created by the lookup, since frame_ is at least 1 once Draw has run.
    if (c.lastUsed == 0) {
        std::vector<uint32_t> missing;
        c.layout = text_.Layout(pieces, s, &missing);
        missing_.insert(missing_.end(), missing.begin(), missing.end());
    }
    c.lastUsed = frame_;
    // The reference survives later insertions into the map, but not the erasing in Draw.
    return c.layout;
}

void UIRenderer::DrawText(const std::vector<ColoredText>& pieces, float x, float y,
                          const TextLayoutSettings& s, float alpha) {
    if (!text_.ready() || alpha <= 0.f) return;
    const TextLayoutResult& layout = LayoutCached(pieces, s);
    // Layout is in UI pixels, pictures in target pixels: size 14 at scale 2 uses 28 pixel glyphs.
    int px = (int)std::lround(s.pixelSize * scale_);
    GlyphAtlas& atlas = text_.atlas();
    float inv = 1.f / (float)atlas.size();
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphSlot& slot = atlas.Get(g.font, g.glyph, px);
        if (!slot.valid || slot.w == 0) continue;
        // Glyph pictures are made at the target's pixel size and placed on whole target pixels.
        float gx = (std::round((x + g.x) * scale_) + slot.left) / scale_;
        // With y + g.y = 20.3, scale 2 and top 9: 40.6 rounds to 41, less 9 is 32, giving 16 in UI
        // pixels.
        float gy = (std::round((y + g.y) * scale_) - slot.top) / scale_;
        Color c = g.color;
        c.a *= alpha;
        batch_.Rect(atlasTexture_, gx, gy, slot.w / scale_, slot.h / scale_, slot.x * inv,
                    slot.y * inv, (slot.x + slot.w) * inv, (slot.y + slot.h) * inv, c);
    }
}

void UIRenderer::Draw(Runtime& rt, int w, int h, float uiScale, RenderStats& stats) {
    ++frame_;
    scale_ = uiScale > 0 ? uiScale : 1.f;
    text_.atlas().BeginFrame();
    missing_.clear();
    batch_.Begin(w, h, scale_);
    (void)rt;
    // Glyphs rasterised while queuing reach the GPU before the batch draws.
    UploadAtlas();
    stats.drawCalls += batch_.End();
    // Texts not drawn for a few seconds are forgotten.
    if (frame_ % 600 == 0) {
        // At frame 1200 an entry last used in frame 599 goes, while one from frame 600 stays.
        for (auto it = cache_.begin(); it != cache_.end();)
            it = frame_ - it->second.lastUsed > 600 ? cache_.erase(it) : std::next(it);
    }
}
