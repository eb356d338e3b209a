/*
 * Turns the canvases' graphics into textured quads in one batch, measured in UI pixels from the
 * top left. Draw opens the batch, walks each canvas's draw list, sets or clears the clip per item
 * and hands the item to the routine for its type. Text passes through a cache of layouts and
 * becomes quads cut from a shared glyph atlas. Fetching glyphs while queuing can change the atlas,
 * so it is uploaded after the walk and before the batch ends. Init must come first, with a current
 * GL context.
 */
#include "engine/desktop/detail/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/trigonometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/TextEngine.h"
#include "engine/desktop/detail/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

// Needs the GL context still current; a zero handle means Init never made the texture.
UIRenderer::~UIRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool UIRenderer::Init() {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // No mipmaps are made, and GL's default minifying filter would treat the texture as incomplete
    // without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red reads as white with that alpha, so glyphs share the image shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return batch_.Init();
}

// Sends the whole atlas when its generation has changed, which also allocates the texture on the
// first call because atlasGeneration_ starts at -1. Otherwise only the dirty rows go up, with the
// end row exclusive: rows 40 to 56 of a 1024-wide atlas are 16 rows starting at byte 40960.
void UIRenderer::UploadAtlas() {
    GlyphAtlas& atlas = text_.atlas();
    int size = atlas.size();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are packed at one byte per pixel; GL's default alignment of 4 would misread widths that
    // are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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

// The returned reference points into cache_. Later insertions leave it valid, and entries are
// erased only at the end of Draw.
const TextLayoutResult& UIRenderer::LayoutCached(const std::vector<ColoredText>& pieces,
                                                 const TextLayoutSettings& s) {
    std::string key;
    for (const ColoredText& p : pieces) {
        key += p.text;
        key.push_back('\x1f');
        // Colours belong to the key because the placed glyphs in a layout carry them.
        key.append((const char*)&p.color, sizeof(Color));
    }
    key.append((const char*)&s, sizeof s);
    CachedText& c = cache_[key];
    // Draw raises frame_ to at least 1 before queuing anything, so 0 marks an entry just created.
    if (c.lastUsed == 0) {
        std::vector<uint32_t> missing;
        c.layout = text_.Layout(pieces, s, &missing);
        missing_.insert(missing_.end(), missing.begin(), missing.end());
    }
    c.lastUsed = frame_;
    return c.layout;
}

void UIRenderer::DrawText(const std::vector<ColoredText>& pieces, float x, float y,
                          const TextLayoutSettings& s, float alpha) {
    if (!text_.ready() || alpha <= 0.f) return;
    const TextLayoutResult& layout = LayoutCached(pieces, s);
    // Layout works in UI pixels, but glyphs are rasterised for the target: size 16 at scale 2 asks
    // for 32-pixel glyphs.
    int px = (int)std::lround(s.pixelSize * scale_);
    GlyphAtlas& atlas = text_.atlas();
    float inv = 1.f / (float)atlas.size();
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphSlot& slot = atlas.Get(g.font, g.glyph, px);
        // Glyphs without a picture can be skipped, since the layout has already placed the ones
        // after them.
        if (!slot.valid || slot.w == 0) continue;
        // Glyph pictures are made at the target's pixel size and placed on whole target pixels.
        float gx = (std::round((x + g.x) * scale_) + slot.left) / scale_;
        // Example for x at scale 2: 10.3 becomes 20.6, rounds to 21, and a left offset of 1 gives
        // 22, or 11 UI pixels. The top offset counts upwards while y runs down, so it is
        // subtracted.
        float gy = (std::round((y + g.y) * scale_) - slot.top) / scale_;
        Color c = g.color;
        c.a *= alpha;
        batch_.Rect(atlasTexture_, gx, gy, slot.w / scale_, slot.h / scale_, slot.x * inv,
                    slot.y * inv, (slot.x + slot.w) * inv, (slot.y + slot.h) * inv, c);
    }
}

// Local y runs up, so y1 is the top edge. All four corners go through the matrix, which keeps
// rotated graphics rotated. With scale factor 2 and a screen height of 1080, canvas y 500 lands at
// 1080 - 1000 = 80.
void UIRenderer::Corners(const Graphic& g, float x0, float y0, float x1, float y1, float screenH,
                         Vector2 out[4]) {
    RectTransform* rt = g.rectTransform();
    Matrix4x4 m = rt ? rt->localToCanvasMatrix() : Matrix4x4(1);
    float k = rt ? rt->scaleFactor() : 1.f;
    const Vector2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) {
        Vector4 c = m * Vector4(local[i].x, local[i].y, 0, 1);
        // Canvas pixels, y up, to UI pixels from the top left.
        out[i] = Vector2(c.x * k, screenH - c.y * k);
    }
}

GLuint UIRenderer::TextureOf(const std::shared_ptr<Texture>& t) {
    return textures_.Get(t);
}

void UIRenderer::DrawImage(const Image& img, float screenH) {
    Color col = img.drawColor();
    if (col.a <= 0.f) return;
    Rect r = img.drawRect();
    Rect uv = img.sprite ? img.sprite->uvRect() : Rect(0, 0, 1, 1);
    GLuint tex = TextureOf(img.sprite ? img.sprite->texture : nullptr);
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    // Texture v runs bottom up, as the rectangle's y does.
    auto uvAt = [&](float fx, float fy) {
        return Vector2(uv.x + uv.width * fx, uv.y + uv.height * fy);
    };
    // The same fractions cut the rectangle and the texture area, so a partial fill reveals part of
    // the picture instead of squeezing it.
    auto quad = [&](float fx0, float fy0, float fx1, float fy1) {
        Vector2 c[4];
        Corners(img, r.x + r.width * fx0, r.y + r.height * fy0, r.x + r.width * fx1,
                r.y + r.height * fy1, screenH, c);
        const Vector2 t[4] = {uvAt(fx0, fy1), uvAt(fx1, fy1), uvAt(fx1, fy0), uvAt(fx0, fy0)};
        batch_.Quad(tex, c, t, col);
    };
    if (img.type != Image::Type::Filled || fill >= 1.f) {
        quad(0, 0, 1, 1);
        return;
    }
    if (fill <= 0.f) return;
    bool fromEnd = img.fillOrigin == 1;
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            // A fill of 0.25 from the end covers x from 0.75 to 1.
            fromEnd ? quad(1 - fill, 0, 1, 1) : quad(0, 0, fill, 1);
            return;
        case Image::FillMethod::Vertical:
            fromEnd ? quad(0, 1 - fill, 1, 1) : quad(0, 0, 1, fill);
            return;
        default:
            break;
    }
    // Radial fills: a fan about the centre from the top, clockwise when asked, as slices
    // whose outer points lie on the rectangle's edge.
    float span = img.fillMethod == Image::FillMethod::Radial90    ? 90.f
                 : img.fillMethod == Image::FillMethod::Radial180 ? 180.f
                                                                  : 360.f;
    float total = span * fill;
    // Slices span at most 10 degrees: half of a 90-degree fill is 45 degrees, giving 5 slices of 9
    // degrees.
    const int steps = std::max(2, (int)std::ceil(total / 10.f));
    auto edgePoint = [](float deg) {
        float a = glm::radians(deg);
        Vector2 d(std::sin(a), std::cos(a));  // 0 degrees points up
        // Stretches the direction until its larger component is 0.5: 90 degrees gives (1, 0.5) and
        // 45 degrees the corner (1, 1). A unit vector's larger component is at least 0.7, so the
        // divisor cannot be zero.
        float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vector2(0.5f + d.x * s, 0.5f + d.y * s);
    };
    float dir = img.fillClockwise ? 1.f : -1.f;
    for (int i = 0; i < steps; ++i) {
        Vector2 p[3] = {{0.5f, 0.5f},
                        edgePoint(dir * total * i / steps),
                        edgePoint(dir * total * (i + 1) / steps)};
        Vector2 c[4], t[4];
        // The batch takes quads, so the triangle's last point is repeated and the spare half has
        // no area.
        for (int j = 0; j < 4; ++j) {
            const Vector2& f = p[std::min(j, 2)];
            Vector2 cc[4];
            // A rectangle of zero size maps one point, so any of its four corners will do.
            Corners(img, r.x + r.width * f.x, r.y + r.height * f.y, r.x + r.width * f.x,
                    r.y + r.height * f.y, screenH, cc);
            c[j] = cc[0];
            t[j] = uvAt(f.x, f.y);
        }
        batch_.Quad(tex, c, t, col);
    }
}

void UIRenderer::DrawRawImage(const RawImage& img, float screenH) {
    Color col = img.drawColor();
    if (col.a <= 0.f) return;
    RectTransform* rt = img.rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Vector2 c[4];
    Corners(img, r.x, r.y, r.xMax(), r.yMax(), screenH, c);
    const Rect& u = img.uvRect;
    const Vector2 t[4] = {{u.x, u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.y}, {u.x, u.y}};
    batch_.Quad(TextureOf(img.texture), c, t, col);
}

void UIRenderer::DrawUIText(const Text& text, float screenH) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty()) return;
    Color tint = text.drawTint();
    if (tint.a <= 0.f) return;
    std::vector<ColoredText> pieces;
    for (const TextRun& run : text.runs()) {
        Color c = run.color;
        // The tint goes into the piece colours and so into the cache key: a changed tint means a
        // new layout.
        c.r *= tint.r, c.g *= tint.g, c.b *= tint.b, c.a *= tint.a;
        pieces.push_back({run.text, c});
    }
    // Already in UI pixels from the top left, so no flip is needed. Only the size enters the
    // layout settings, so a text that merely moves keeps its cached layout.
    Rect box = rt->screenRectTopDown();
    (void)screenH;
    float k = rt->scaleFactor();
    TextLayoutSettings s;
    s.pixelSize = std::max(1.f, text.fontSize * k);
    s.lineSpacing = text.lineSpacing;
    // Fractions 0, 0.5 and 1 become 0, 1 and 2.
    s.hAlign = (int)std::lround(AnchorFractionX(text.alignment) * 2);
    s.vAlign = (int)std::lround(AnchorFractionFromTop(text.alignment) * 2);
    s.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    s.width = box.width;
    s.height = box.height;
    DrawText(pieces, box.x, box.y, s, 1.f);
}

void UIRenderer::Draw(Runtime& rt, int w, int h, float uiScale, RenderStats& stats) {
    ++frame_;
    // DrawText divides by the scale, so it must stay above zero.
    scale_ = uiScale > 0 ? uiScale : 1.f;
    text_.atlas().BeginFrame();
    missing_.clear();
    batch_.Begin(w, h, scale_);
    if (UISystem* ui = rt.GetSystem<UISystem>()) {
        float screenH = (float)ui->screenHeight();
        std::vector<UISystem::DrawItem> items;
        for (Canvas* canvas : ui->CanvasesInDrawOrder()) {
            items.clear();
            ui->CollectDrawList(canvas, items);
            for (const UISystem::DrawItem& it : items) {
                if (it.clipped) {
                    const Rect& r = it.clipRect;  // screen pixels, y up
                    // Flipping swaps the edges: with height 1080, a clip at y 100 and 200 high
                    // runs from 780 to 980.
                    batch_.SetClip(r.x, screenH - (r.y + r.height), r.x + r.width, screenH - r.y);
                } else {
                    // The clip stays set in the batch, so an unclipped item must drop the previous
                    // one's.
                    batch_.ClearClip();
                }
                if (auto* img = dynamic_cast<Image*>(it.graphic))
                    DrawImage(*img, screenH);
                else if (auto* raw = dynamic_cast<RawImage*>(it.graphic))
                    DrawRawImage(*raw, screenH);
                else if (auto* txt = dynamic_cast<Text*>(it.graphic)) {
                    DrawUIText(*txt, screenH);
                    stats.texts++;
                }
            }
        }
    }
    // Glyphs rasterised while queuing reach the GPU before the batch draws.
    UploadAtlas();
    stats.drawCalls += batch_.End();
    for (uint32_t cp : missing_) {
        // Each code point is logged once in the renderer's lifetime.
        if (std::find(warned_.begin(), warned_.end(), cp) != warned_.end()) continue;
        warned_.push_back(cp);
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", cp);
        Debug::LogWarning(std::string("Text: no font draws ") + hex + "; it is left out");
    }
    // Texts not drawn for a few seconds are forgotten.
    if (frame_ % 600 == 0) {
        // Sweeping every 600 frames drops an entry 601 to 1200 frames after its last use.
        for (auto it = cache_.begin(); it != cache_.end();)
            it = frame_ - it->second.lastUsed > 600 ? cache_.erase(it) : std::next(it);
    }
}
