#include "engine/desktop/FontSet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"

FontSet::FontSet() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Debug::LogError("FreeType could not start: text will not be drawn");
    }
}

FontSet::~FontSet() {
    for (auto& f : faces_) {
        if (f->hb) hb_font_destroy(f->hb);
        if (f->shapeFt) FT_Done_Face(f->shapeFt);
        if (f->ft) FT_Done_Face(f->ft);
    }
    if (library_) FT_Done_FreeType(library_);
}

std::vector<std::string> FontSet::DefaultFontPaths() {
    // ZONEFALL_FONT_DIR lets a machine with fonts elsewhere point at them.
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("ZONEFALL_FONT_DIR"); env && *env) dirs.push_back(env);
    dirs.push_back("/usr/share/fonts/truetype");
    dirs.push_back("/usr/share/fonts");
    // After the three main fonts, three more of the Noto package cover signs that bot
    // handles borrow and the others lack: Fraktur letters, circled letters, Javanese ornaments.
    const char* files[] = {"dejavu/DejaVuSans.ttf",
                           "noto/NotoSansDevanagari-Regular.ttf",
                           "droid/DroidSansFallbackFull.ttf",
                           "noto/NotoSansMath-Regular.ttf",
                           "noto/NotoSansSymbols-Regular.ttf",
                           "noto/NotoSansJavanese-Regular.ttf"};
    std::vector<std::string> out;
    for (const char* f : files) {
        std::string found;
        for (const std::string& d : dirs) {
            std::error_code ec;
            std::string p = d + "/" + f;
            if (std::filesystem::exists(p, ec)) {
                found = p;
                break;
            }
            // A flat font folder (ZONEFALL_FONT_DIR) holds the files without subfolders.
            std::string flat = d + "/" + std::filesystem::path(f).filename().string();
            if (std::filesystem::exists(flat, ec)) {
                found = flat;
                break;
            }
        }
        out.push_back(found.empty() ? std::string("/usr/share/fonts/truetype/") + f : found);
    }
    return out;
}

int FontSet::Load(const std::vector<std::string>& paths) {
    if (!library_) return 0;
    for (const std::string& p : paths) {
        FT_Face ft = nullptr;
        if (FT_New_Face(library_, p.c_str(), 0, &ft) != 0 || !ft) {
            Debug::LogWarning("Font not found or unreadable: " + p);
            continue;
        }
        auto f = std::make_unique<FontFace>();
        f->path = p;
        f->ft = ft;
        f->unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
        float em = (float)f->unitsPerEm;
        f->ascender = ft->ascender / em;
        f->descender = -ft->descender / em;
        f->lineGap = ft->height > 0 ? ft->height / em : 1.17f;
        // Shaping reads advances from its own FreeType face, held at a size where one
        // 26.6 unit is one font unit, so shaped positions come out in font units whatever
        // size the glyph pictures are made at; callers scale them to pixels.
        FT_Face shape = nullptr;
        if (FT_New_Face(library_, p.c_str(), 0, &shape) != 0 || !shape ||
            FT_Set_Char_Size(shape, f->unitsPerEm, f->unitsPerEm, 72, 72) != 0) {
            if (shape) FT_Done_Face(shape);
            Debug::LogWarning("Font cannot be shaped: " + p);
            FT_Done_Face(ft);
            continue;
        }
        f->shapeFt = shape;
        f->hb = hb_ft_font_create_referenced(shape);
        hb_font_set_scale(f->hb, f->unitsPerEm, f->unitsPerEm);
        faces_.push_back(std::move(f));
    }
    choice_.clear();
    return (int)faces_.size();
}

bool FontSet::HasGlyph(int font, uint32_t codepoint) const {
    if (font < 0 || font >= count()) return false;
    return FT_Get_Char_Index(faces_[font]->ft, codepoint) != 0;
}

int FontSet::FontFor(uint32_t codepoint) const {
    auto it = choice_.find(codepoint);
    if (it != choice_.end()) return it->second;
    int chosen = -1;
    for (int i = 0; i < count(); ++i)
        if (HasGlyph(i, codepoint)) {
            chosen = i;
            break;
        }
    choice_.emplace(codepoint, chosen);
    return chosen;
}
