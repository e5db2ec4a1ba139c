#pragma once
// Lays out and rasterises UTF-8 text with a Font: explicit line breaks, word wrap (between words,
// and between CJK characters except before closing punctuation), horizontal alignment of the
// lines. The result is an RGBA image in the text colour with the glyph coverage in alpha
// (straight, not premultiplied). Needs no window: measuring and rasterising work headless.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/image/Image.h"
#include "platform/text/Font.h"

namespace platform {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    Asset<Font> font;       // empty: Font::Default()
    int pixelSize = 32;     // em size in pixels
    glm::vec4 color{1.0f};  // rgb of every pixel; alpha multiplies the coverage
    int wrapWidth = 0;      // pixels; 0 or less: lines break only at '\n'
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiplies the font's line distance
};

struct TextLine {
    std::string text;  // without the break
    int width = 0;     // pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;       // widest line, or the wrap width when wrapping
    int height = 0;      // first line's ascent to the last line's descent
    int ascent = 0;      // baseline of the first line below the top
    int lineHeight = 0;  // distance between baselines
};

class TextRasterizer {
  public:
    static TextLayout Layout(std::string_view utf8, const TextStyle& style);
    // Size of the laid-out text in pixels.
    static glm::ivec2 Measure(std::string_view utf8, const TextStyle& style);
    // Width of one line of text (no breaks) in pixels.
    static int LineWidth(std::string_view utf8, const TextStyle& style);
    // The laid-out text as an image; 0 x 0 for empty text.
    static std::shared_ptr<Image> Render(std::string_view utf8, const TextStyle& style);
    // Same, with the font given by its asset path (fonts/default.json when empty).
    static std::shared_ptr<Image> Render(std::string_view utf8, const std::string& fontPath, int pixelSize,
                                         const glm::vec4& color, int wrapWidth = 0,
                                         TextAlign align = TextAlign::Left);
};

}  // namespace platform
