/*
 * Turns UTF-8 text into measured lines and then into an RGBA image. Layout splits the text at
 * newlines, wraps each paragraph if a width is set, and measures the lines. Render takes that
 * layout, draws each line run by run into a coverage buffer, and colours it at the end. Measuring
 * and drawing both cut lines with SplitRuns and advance by RunWidth, so they must keep sharing
 * these for alignment to match the pixels. SDL_ttf work is done under Font::Lock.
 */
#include "platform/text/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Resources.h"
#include "platform/crypto/Utf8.h"

namespace platform {

namespace {

// Code points of a text; malformed bytes read as U+FFFD so a bad string still shows.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (char32_t c : Utf8::CodePoints(text)) out.push_back(c);
    return out;
}
std::string EncodeUtf8(std::u32string_view cps) {
    return Utf8::Encode(cps);
}

// U+3000 is the full-width space of CJK text. A no-break space is not listed, so it is neither
// trimmed at line ends nor a break between Latin letters.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words, where a line may break between two characters. The
// first range also holds kana and CJK punctuation.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line must not start with (closing marks, small kana, prolonged sound mark).
bool NoLineStart(char32_t c) {
    static const std::u32string kSet =
        U"、。，．・：；？！ー…‥）」』】〉》〕｝］〙〗’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜!),.:"
        U";?]}";
    return kSet.find(c) != std::u32string::npos;
}

// Characters a line must not end with (opening marks).
bool NoLineEnd(char32_t c) {
    static const std::u32string kSet = U"（「『【〈《〔｛［〘〖‘“([{";
    return kSet.find(c) != std::u32string::npos;
}

// Tells whether s[i] may start a new line. In "ab cd" only i = 3 qualifies: the break comes after
// the space, which the wrapper then trims.
bool CanBreakBefore(const std::u32string& s, size_t i) {
    if (i == 0 || i >= s.size()) return false;
    char32_t prev = s[i - 1], cur = s[i];
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    // One CJK neighbour is enough, so Latin next to CJK can break too. In "漢字。" a break is allowed
    // before 字 but not before the full stop.
    if (IsCjk(prev) || IsCjk(cur)) return !NoLineStart(cur) && !NoLineEnd(prev);
    return false;
}

// Returns begin when the range holds nothing but spaces, which gives an empty line.
size_t TrimmedEnd(const std::u32string& s, size_t begin, size_t end) {
    while (end > begin && IsSpace(s[end - 1])) --end;
    return end;
}

struct Run {
    int face;
    std::string utf8;
};

// Splits a line into runs of one face each; spaces stay with the run they follow.
std::vector<Run> SplitRuns(const Font& font, std::u32string_view line, int px) {
    std::vector<Run> runs;
    int current = -1;
    std::u32string buffer;
    for (char32_t c : line) {
        // A space keeps the current face, so "A 漢字 B" with a Latin face 0 and a CJK face 1 becomes
        // "A ", "漢字 " and "B". Only a space at the start of the line has no run to follow and is
        // looked up.
        int face = (IsSpace(c) && current >= 0) ? current : font.FaceFor(c, px);
        if (face != current && !buffer.empty()) {
            runs.push_back({current, EncodeUtf8(buffer)});
            buffer.clear();
        }
        current = face;
        // A tab is measured and drawn as a single space; there are no tab stops.
        buffer.push_back(c == U'\t' ? U' ' : c);
    }
    if (!buffer.empty()) runs.push_back({current, EncodeUtf8(buffer)});
    return runs;
}

// The caller holds Font::Lock, as the instance is used after Sized returns. A run that cannot be
// opened or measured counts as 0 wide.
int RunWidth(const Font& font, const Run& run, int px) {
    int w = 0, h = 0;
    TTF_Font* f = font.Sized(run.face, px);
    if (!f || TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int WidthOf(const Font& font, std::u32string_view line, int px) {
    int w = 0;
    for (const auto& run : SplitRuns(font, line, px)) w += RunWidth(font, run, px);
    return w;
}

// holder is kept beside the raw pointer so that the handle lasts as long as the pointer taken from
// it.
struct Resolved {
    Asset<Font> holder;
    const Font* font = nullptr;
    int px = 1;
};

Resolved Resolve(const TextStyle& style) {
    Resolved r;
    r.holder = style.font ? style.font : Font::Default();
    r.font = r.holder.get();
    // The same range as in Font::Sized, so the size used here is the one really opened.
    r.px = std::clamp(style.pixelSize, 1, 1024);
    return r;
}

// Greedy word wrap of one paragraph into [begin, end) ranges.
void WrapParagraph(const Font& font, const std::u32string& s, int px, int wrap,
                   std::vector<std::u32string>& out) {
    size_t pos = 0;
    const size_t n = s.size();
    // An empty paragraph still gives one line, so blank lines keep their height.
    if (n == 0) {
        out.emplace_back();
        return;
    }
    while (pos < n) {
        // Longest prefix that fits (at least one character, so a too-narrow box still progresses).
        size_t fit = pos + 1;
        // Trailing spaces are left out of the measurement. With 10 pixels per character and a wrap
        // of 40, "aa bb" reaches fit = 4 ("aa b" is 40 wide), since all five characters need 50.
        while (fit < n && WidthOf(font, std::u32string_view(s).substr(pos, TrimmedEnd(s, pos, fit + 1) - pos),
                                  px) <= wrap)
            ++fit;
        if (fit >= n) {
            out.push_back(s.substr(pos, TrimmedEnd(s, pos, n) - pos));
            break;
        }
        size_t cut = fit;
        // Walks back from the first character that did not fit to the nearest allowed break; in
        // "aa bb" that is 3, giving "aa" and "bb". With no break in reach, cut stays at fit and
        // the word is split.
        for (size_t b = fit; b > pos; --b)
            if (CanBreakBefore(s, b)) {
                cut = b;
                break;
            }
        out.push_back(s.substr(pos, TrimmedEnd(s, pos, cut) - pos));
        // cut is always past pos, so the loop advances. Spaces at the break are dropped and do not
        // indent the next line.
        pos = cut;
        while (pos < n && IsSpace(s[pos])) ++pos;
    }
}

}  // namespace

TextLayout TextRasterizer::Layout(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    if (utf8.empty()) return layout;
    Resolved r = Resolve(style);
    std::lock_guard lock(Font::Lock());
    Font::Metrics m = r.font->MetricsAt(r.px);
    layout.ascent = m.ascent;
    // Never below 1, whatever the spacing factor. A skip of 21 at spacing 1.5 gives 31.5, rounded
    // to 32.
    layout.lineHeight = std::max(1, static_cast<int>(std::lround(m.lineSkip * style.lineSpacing)));

    std::u32string text = DecodeUtf8(utf8);
    std::vector<std::u32string> lines;
    size_t start = 0;
    // The <= lets a final newline produce its empty last line: "a\n" gives two lines.
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        if (nl == std::u32string::npos) nl = text.size();
        std::u32string paragraph = text.substr(start, nl - start);
        // Lets CRLF text behave like LF text.
        std::erase(paragraph, U'\r');
        if (style.wrapWidth > 0)
            WrapParagraph(*r.font, paragraph, r.px, style.wrapWidth, lines);
        else
            lines.push_back(paragraph);
        start = nl + 1;
    }
    for (auto& line : lines) {
        TextLine tl;
        tl.text = EncodeUtf8(line);
        tl.width = WidthOf(*r.font, line, r.px);
        layout.width = std::max(layout.width, tl.width);
        layout.lines.push_back(std::move(tl));
    }
    // With wrapping on, the layout is at least as wide as the box, so centred and right-aligned
    // lines are placed against the box and not the longest line.
    if (style.wrapWidth > 0) layout.width = std::max(layout.width, style.wrapWidth);
    // The last line adds no spacing below it. With ascent 15, descent -6 and line height 32, three
    // lines are 21 + 2 * 32 = 85 high.
    layout.height = (m.ascent - m.descent) + static_cast<int>(layout.lines.size() - 1) * layout.lineHeight;
    return layout;
}

// Takes the widest line itself, because layout.width is widened to the wrap box: a longest line of
// 120 in a box of 200 measures 120.
glm::ivec2 TextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
    TextLayout l = Layout(utf8, style);
    int w = 0;
    for (auto& line : l.lines) w = std::max(w, line.width);
    return {w, l.height};
}

// Treats the text as one line: wrapWidth is ignored and newlines do not split it.
int TextRasterizer::LineWidth(std::string_view utf8, const TextStyle& style) {
    Resolved r = Resolve(style);
    std::lock_guard lock(Font::Lock());
    return WidthOf(*r.font, DecodeUtf8(utf8), r.px);
}

// Text with nothing to draw returns an image without pixels, not null.
std::shared_ptr<Image> TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    auto image = std::make_shared<Image>();
    TextLayout layout = Layout(utf8, style);
    if (layout.lines.empty() || layout.width <= 0 || layout.height <= 0) return image;
    Resolved r = Resolve(style);
    image->width = layout.width;
    image->height = layout.height;
    std::vector<std::uint8_t> coverage(static_cast<size_t>(image->width) * image->height, 0);

    std::lock_guard lock(Font::Lock());
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        int x = 0;
        // A 120-wide line in a 200-wide layout starts at 40 when centred and at 80 when
        // right-aligned. Left alignment keeps 0.
        if (style.align == TextAlign::Center) x = (layout.width - line.width) / 2;
        if (style.align == TextAlign::Right) x = layout.width - line.width;
        const int baseline = layout.ascent + static_cast<int>(li) * layout.lineHeight;
        for (const auto& run : SplitRuns(*r.font, DecodeUtf8(line.text), r.px)) {
            TTF_Font* f = r.font->Sized(run.face, r.px);
            if (!f) continue;
            const int advance = RunWidth(*r.font, run, r.px);
            // Drawn in white because only the alpha is used; the style's colour is applied once at
            // the end.
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                // A known pixel format puts alpha in the top 8 bits, where the copy loop reads it.
                SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                        ? s
                                        : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                if (argb) {
                    SDL_LockSurface(argb);
                    // SDL_ttf puts the baseline one face ascent below the surface's top. A face
                    // with ascent 14 on a baseline of 15 starts at row 1, so mixed faces sit on
                    // one baseline.
                    const int top = baseline - TTF_FontAscent(f);
                    for (int sy = 0; sy < argb->h; ++sy) {
                        const int dy = top + sy;
                        // Rows and columns outside the image are dropped, as the coverage index
                        // below has no bounds check of its own.
                        if (dy < 0 || dy >= image->height) continue;
                        const auto* row = reinterpret_cast<const Uint32*>(
                            static_cast<const Uint8*>(argb->pixels) + sy * argb->pitch);
                        for (int sx = 0; sx < argb->w; ++sx) {
                            const int dx = x + sx;
                            if (dx < 0 || dx >= image->width) continue;
                            auto& c = coverage[static_cast<size_t>(dy) * image->width + dx];
                            // Keeps the stronger value where runs or tightly spaced lines overlap,
                            // so the empty pixels of a later surface do not erase earlier glyphs.
                            c = std::max<std::uint8_t>(c, static_cast<std::uint8_t>(row[sx] >> 24));
                        }
                    }
                    SDL_UnlockSurface(argb);
                    // Only a converted copy is freed here; s itself is freed once below, also when
                    // the conversion failed.
                    if (argb != s) SDL_FreeSurface(argb);
                }
                SDL_FreeSurface(s);
            }
            // Moves by the measured width, not the surface width, so the runs add up to the line
            // width that the alignment used.
            x += advance;
        }
    }

    auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t red = channel(style.color.r), green = channel(style.color.g),
                       blue = channel(style.color.b);
    const float alpha = std::clamp(style.color.a, 0.0f, 1.0f);
    image->rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Every pixel gets the full colour, even where nothing was drawn, and alpha alone carries
        // the shape. The colour is not premultiplied: coverage 200 at alpha 0.5 stores alpha 100.
        image->rgba[i * 4 + 0] = red;
        image->rgba[i * 4 + 1] = green;
        image->rgba[i * 4 + 2] = blue;
        image->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage[i] * alpha));
    }
    image->version = 1;
    return image;
}

// An empty fontPath selects the default font. Line spacing is not a parameter here and keeps the
// default of TextStyle.
std::shared_ptr<Image> TextRasterizer::Render(std::string_view utf8, const std::string& fontPath,
                                              int pixelSize, const glm::vec4& color, int wrapWidth,
                                              TextAlign align) {
    TextStyle style;
    style.font = fontPath.empty() ? Font::Default() : Resources::Load<Font>(fontPath);
    style.pixelSize = pixelSize;
    style.color = color;
    style.wrapWidth = wrapWidth;
    style.align = align;
    return Render(utf8, style);
}

}  // namespace platform
