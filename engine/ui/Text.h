#pragma once
// Text: a string drawn in its rectangle, with rich-text markup unless richText is off.
// runs() gives the coloured pieces (color is their base colour); a renderer multiplies
// them by drawTint().
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIEnums.h"

class Text : public Graphic {
    ZF_COMPONENT(Text)
  public:
    Text() = default;

    std::string text;
    int fontSize = 14;  // canvas pixels
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The parsed runs of text (parsed again only when text, color or richText change).
    std::vector<TextRun> runs() const;
    // The text a reader sees (markup removed).
    std::string plainText() const;
    // Size estimate without font metrics, canvas pixels: about half the font size per
    // character and 1.2 font sizes per line. Renderers measure exactly; layout uses this.
    float preferredWidth() const;
    float preferredHeight() const;

  protected:
    Text(const Text&) = default;

  private:
    struct Cache {
        std::string text;
        Color color;
        bool richText = true;
        bool valid = false;
        std::vector<TextRun> runs;
    };
    const std::vector<TextRun>& CachedRuns() const;
    mutable Cache cache_;
};
