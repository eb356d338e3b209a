#pragma once
// Draws the UI canvases of the run's UISystem over the frame: canvases by sorting order,
// each tree in child order (later siblings on top), images (simple, and filled
// horizontally, vertically or radially; sliced and tiled ones draw as simple), raw images
// and texts with their rich-text colours, in the colours the graphics show (cross-fades and
// canvas-group opacity included). Texts are shaped once and kept while their string, size
// and rectangle stay the same. Rich-text sizes, bold and italic draw in the text's own size
// and the regular face.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/desktop/TextLayout.h"
#include "engine/desktop/detail/GpuTextureCache.h"
#include "engine/desktop/detail/QuadBatcher.h"

class Runtime;
class TextEngine;
class Graphic;
class Image;
class RawImage;
class Text;
struct RenderStats;
struct Texture;

class UIRenderer {
  public:
    explicit UIRenderer(TextEngine& text) : text_(text) {}
    ~UIRenderer();
    bool Init();
    // Draws every active canvas of the loaded scenes onto the bound target (w x h pixels);
    // uiScale enlarges the whole UI (screenshots at a multiple of the window size).
    void Draw(Runtime& rt, int w, int h, float uiScale, RenderStats& stats);

    // Queues coloured text in a rectangle given in UI pixels (top left x, y).
    void DrawText(const std::vector<ColoredText>& pieces, float x, float y,
                  const TextLayoutSettings& settings, float alpha);
    // Texts drawn last frame whose glyphs some font lacked (code points).
    const std::vector<uint32_t>& missingGlyphs() const { return missing_; }

  private:
    void DrawImage(const Image& img, float screenH);
    void DrawRawImage(const RawImage& img, float screenH);
    void DrawUIText(const Text& text, float screenH);
    // Corners of a local rectangle of g in UI pixels from the top left (TL, TR, BR, BL).
    static void Corners(const Graphic& g, float x0, float y0, float x1, float y1, float screenH,
                        Vector2 out[4]);
    GLuint TextureOf(const std::shared_ptr<Texture>& t);

    struct CachedText {
        TextLayoutResult layout;
        int atlasGeneration = 0;
        int lastUsed = 0;
    };
    void UploadAtlas();
    const TextLayoutResult& LayoutCached(const std::vector<ColoredText>& pieces,
                                         const TextLayoutSettings& s);

    TextEngine& text_;
    QuadBatcher batch_;
    GpuTextureCache textures_;
    GLuint atlasTexture_ = 0;
    int atlasGeneration_ = -1;
    float scale_ = 1;
    int frame_ = 0;
    std::unordered_map<std::string, CachedText> cache_;
    std::vector<uint32_t> missing_;
    std::vector<uint32_t> warned_;  // code points already logged as missing
};
