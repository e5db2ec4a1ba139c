// Text layout and rasterising with the shipped fonts: CJK and Latin glyphs, wrapping, alignment.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/crypto/Utf8.h"
#include "platform/text/Font.h"
#include "platform/text/TextRasterizer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Pixels whose coverage is at least half.
int InkPixels(const Image& img) {
    // The walk starts at byte 3 and steps by 4, so only the alpha byte of each RGBA pixel is read.
    // Each comparison adds 0 or 1.
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] >= 128;
    return n;
}

// Leftmost and rightmost columns with ink.
std::pair<int, int> InkColumns(const Image& img) {
    // An image without ink keeps these start values, so the result is {width, -1} with the left
    // column beyond the right one.
    int lo = img.width, hi = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] >= 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

// The decode result is dereferenced without a check, so callers must pass valid UTF-8.
std::u32string CodePoints(const std::string& text) {
    return *Utf8::Decode(text);
}

// Wrap width and alignment have defaults, so a test names only the settings it depends on.
TextStyle Style(int px, int wrap = 0, TextAlign align = TextAlign::Left) {
    TextStyle s;
    s.pixelSize = px;
    s.wrapWidth = wrap;
    s.align = align;
    return s;
}

}  // namespace

TEST(TextTest, JapaneseAndChineseRenderRealGlyphsOfTheDefaultFont) {
    // The strings cover kana, Chinese characters and Latin with digits, so both faces of the
    // default font get used.
    for (const char* text : {"ガレージ", "车库", "Garage 12"}) {
        SCOPED_TRACE(text);
        auto font = Font::Default();
        for (char32_t c : CodePoints(text))
            if (c != U' ') {
                // The cast makes the code point print as a number, and std::hex gives it the usual
                // U+ form.
                EXPECT_TRUE(font->HasGlyph(c)) << "no glyph for U+" << std::hex << int(c);
            }
        auto img = TextRasterizer::Render(text, Style(48));
        ASSERT_GT(img->width, 0);
        ASSERT_GT(img->height, 0);
        // Four bytes per pixel with no padding between rows. InkColumns relies on this when it
        // computes a pixel's index.
        EXPECT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
        // Each character leaves a good deal of ink.
        EXPECT_GT(InkPixels(*img), 60 * static_cast<int>(CodePoints(text).size()));
    }
}

TEST(TextTest, TheCjkFaceAloneHasNoLatinSoTheLatinFaceIsTriedFirst) {
    auto cjkOnly = Resources::Load<Font>("fonts/DroidSansFallbackFull.ttf");
    EXPECT_FALSE(cjkOnly->HasGlyph(U'A'));
    EXPECT_TRUE(cjkOnly->HasGlyph(U'车'));
    auto font = Font::Default();
    // Faces are asked in order: the Latin face is index 0, and the CJK face at index 1 is reached
    // for what the first one lacks.
    EXPECT_EQ(font->faceCount(), 2);
    EXPECT_EQ(font->FaceFor(U'A', 32), 0);
    EXPECT_EQ(font->FaceFor(U'ガ', 32), 1);
}

TEST(TextTest, ColourFillsRgbAndCoverageGoesToAlpha) {
    TextStyle s = Style(40);
    // RGB must hold the plain colour in every pixel, even where nothing is drawn, and must not be
    // multiplied by coverage. The blue value 0.5 * 255 = 127.5 rounds to 128.
    s.color = {1.0f, 0.0f, 0.5f, 0.5f};
    auto img = TextRasterizer::Render("车", s);
    int maxAlpha = 0;
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        EXPECT_EQ(img->rgba[i], 255);
        EXPECT_EQ(img->rgba[i + 1], 0);
        EXPECT_EQ(img->rgba[i + 2], 128);
        maxAlpha = std::max<int>(maxAlpha, img->rgba[i + 3]);
    }
    // The style's alpha of 0.5 scales the coverage, so a fully covered pixel ends near 127.5. The
    // lower bound leaves a little room for strokes that don't quite reach full coverage.
    EXPECT_GE(maxAlpha, 120);
    EXPECT_LE(maxAlpha, 128);
}

TEST(TextTest, EmptyTextIsAnEmptyImage) {
    // Empty text still yields an image object that can be dereferenced. It has no pixels, and
    // Measure agrees with it.
    auto img = TextRasterizer::Render("", Style(32));
    EXPECT_EQ(img->width, 0);
    EXPECT_TRUE(img->rgba.empty());
    EXPECT_EQ(TextRasterizer::Measure("", Style(32)), glm::ivec2(0, 0));
}

TEST(TextTest, LinesBreakAtNewlinesAndWrapBetweenWords) {
    TextStyle s = Style(32);
    // The two newlines in a row produce an empty line of their own: "one", "two", "" and "four".
    EXPECT_EQ(TextRasterizer::Layout("one\ntwo\n\nfour", s).lines.size(), 4u);

    const std::string sentence = "cut the rope and knock every pin down";
    const int full = TextRasterizer::LineWidth(sentence, s);
    // With a third of the full width per line, two lines can't hold the sentence, so at least
    // three must come out.
    s.wrapWidth = full / 3;
    TextLayout layout = TextRasterizer::Layout(sentence, s);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (auto& line : layout.lines) {
        EXPECT_LE(line.width, s.wrapWidth) << line.text;
        // The space at a break belongs to neither line. Reading front and back needs non-empty
        // lines, which holds here because the sentence has no newlines.
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        // Putting one space back at each break rebuilds the sentence, so a lost, repeated or split
        // word shows up in the comparison below.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, sentence);  // words are kept whole
    // Layout and Render must agree on the height for the same style, since callers may size things
    // from the layout alone.
    EXPECT_EQ(layout.height, TextRasterizer::Render(sentence, s)->height);
}

TEST(TextTest, CjkWrapsBetweenCharactersButNeverStartsALineWithClosingPunctuation) {
    TextStyle s = Style(32);
    const int glyph = TextRasterizer::LineWidth("あ", s);
    // The extra half glyph keeps small rounding differences from pushing the third character out.
    s.wrapWidth = glyph * 3 + glyph / 2;  // three characters per line
    TextLayout layout = TextRasterizer::Layout("ロープを切ってピンを倒そう。", s);
    // The text has 14 characters, which makes five lines at three each. The bound of four
    // tolerates a line that holds one more.
    ASSERT_GE(layout.lines.size(), 4u);
    for (auto& line : layout.lines) {
        // Lines are UTF-8 bytes, so they are decoded before the first character is compared.
        auto cps = CodePoints(line.text);
        ASSERT_FALSE(cps.empty());
        // The full stop, the long-vowel mark and the small tsu belong to the character before them
        // and may not be parted from it by a break.
        EXPECT_NE(cps.front(), U'。');
        EXPECT_NE(cps.front(), U'ー');
        EXPECT_NE(cps.front(), U'っ');
    }
}

TEST(TextTest, AWordLongerThanTheWrapWidthIsBrokenInsteadOfOverflowing) {
    // The word has 20 letters and no space, so the only way to stay within 60 pixels is to break
    // inside it.
    TextStyle s = Style(32, 60);
    TextLayout layout = TextRasterizer::Layout("Supercalifragilistic", s);
    EXPECT_GT(layout.lines.size(), 2u);
    for (auto& line : layout.lines) EXPECT_LE(line.width, 60);
}

TEST(TextTest, AlignmentPlacesShortLinesWithinTheBox) {
    for (auto [align, expectLeft] : {std::pair{TextAlign::Left, true}, std::pair{TextAlign::Right, false}}) {
        auto img = TextRasterizer::Render("ok", Style(32, 400, align));
        // With a wrap width set, the image is as wide as the box and not as the text, which is
        // what gives alignment room to act.
        ASSERT_EQ(img->width, 400);
        auto [lo, hi] = InkColumns(*img);
        if (expectLeft) {
            EXPECT_LT(lo, 10);
            EXPECT_LT(hi, 200);
        } else {
            EXPECT_GT(lo, 200);
            // Within 15 pixels of the right edge. The slack allows for the blank margin a glyph
            // carries at its side.
            EXPECT_GT(hi, 385);
        }
    }
    auto img = TextRasterizer::Render("ok", Style(32, 400, TextAlign::Center));
    auto [lo, hi] = InkColumns(*img);
    // The middle of the ink is compared with the middle of the 400 pixel box. The 8 pixels of
    // tolerance cover uneven glyph margins.
    EXPECT_NEAR((lo + hi) / 2.0, 200.0, 8.0);
}

TEST(TextTest, MeasureGrowsWithSizeAndLines) {
    auto small = TextRasterizer::Measure("Level 12", Style(24));
    auto big = TextRasterizer::Measure("Level 12", Style(48));
    // Doubling the pixel size should about double both sides. Asking for one and a half times
    // leaves room for rounding to whole pixels.
    EXPECT_GT(big.x, small.x * 3 / 2);
    EXPECT_GT(big.y, small.y * 3 / 2);
    auto twoLines = TextRasterizer::Measure("Level\n12", Style(24));
    EXPECT_GT(twoLines.y, small.y * 3 / 2);
}

TEST(TextTest, ByFontPathWithTheRegularFace) {
    // This overload takes the font path and the colour as arguments in place of a TextStyle.
    auto img = TextRasterizer::Render("BONUS LEVEL", "fonts/regular.json", 36, glm::vec4(1.0f));
    EXPECT_GT(InkPixels(*img), 300);
}

TEST(TextTest, FontErrorsNameTheFileAndTheFace) {
    // The first face is good and the second doesn't exist, so the error must point at index 1 and
    // not just at the list.
    const std::string missingFace =
        WriteTempAsset("fonts/broken.json", R"({"faces": ["fonts/DejaVuSans.ttf", "fonts/nope.ttf"]})");
    try {
        Resources::Load<Font>(missingFace);
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        // The error's file is the JSON that was asked for. The font that could not be found
        // appears only in the message.
        EXPECT_EQ(e.file(), missingFace);
        EXPECT_EQ(e.path(), "faces[1]");
        EXPECT_NE(std::string(e.what()).find("fonts/nope.ttf"), std::string::npos);
    }
    const std::string notAFont = WriteTempAsset("fonts/notafont.ttf", "plain text");
    EXPECT_THROW(Resources::Load<Font>(notAFont), LoadError);
    // The key is "face" where "faces" is expected. Unknown keys must be rejected, or a typing
    // error would go unnoticed.
    const std::string unknownKey = WriteTempAsset("fonts/typo.json", R"({"face": ["fonts/DejaVuSans.ttf"]})");
    EXPECT_THROW(Resources::Load<Font>(unknownKey), LoadError);
}

TEST(TextTest, MalformedUtf8StillRendersTheGoodCharacters) {
    auto good = TextRasterizer::Render("ab", Style(32));
    // The literal is split because a hex escape takes in every hex digit that follows, so "\xffb"
    // would be read as one escape and the letter b would be lost.
    auto bad = TextRasterizer::Render(
        "a\xff"
        "b",
        Style(32));
    // At least as much ink, not equal ink, so the bad byte may draw a replacement mark or nothing
    // at all.
    EXPECT_GE(InkPixels(*bad), InkPixels(*good));
}
