#pragma once
// Draws the UI canvases over the frame: canvases by sorting order, each tree in child
// order (later siblings on top), images, raw images and texts, with canvas-group opacity
// multiplied down the tree. Texts are shaped once and kept while their string, size and
// rectangle stay the same.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/desktop/GpuTextureCache.h"
#include "engine/desktop/QuadBatcher.h"
#include "engine/desktop/TextLayout.h"

class Runtime;
class TextEngine;
struct RenderStats;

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
};
