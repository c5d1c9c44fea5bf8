/*
 * Checks how the text form of a bitmap font becomes a font object, and how damage is graded. A
 * font without usable metrics, pages or glyphs is refused as a whole, while a single bad glyph or
 * kerning is dropped and the rest kept. Both leave lines in the trace, which the tests read
 * through the helpers in LogLines.h, and a good font leaves none.
 */
#include "engine/formats/BitmapFont.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

using engine::parseBitmapFont;

class BitmapFontTest : public engine_test::EngineTest {};

// A valid start with one page of 128 x 64, to which tests append glyphs. Those two sizes are the
// bounds the glyph rectangles are checked against.
const std::string kHeader =
    "info face=\"Test Face\" size=32\n"
    "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"font.png\"\n";

TEST_F(BitmapFontTest, ReadsMetricsPagesGlyphsAndKernings) {
    const std::string text =
        engine::FileUtils::getInstance()->getStringFromFile(STROKELANDER_TEST_DATA "/formats/font.fnt");
    const auto font = parseBitmapFont(text, "font.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Test Face");
    EXPECT_EQ(font->size, 32);
    EXPECT_EQ(font->lineHeight, 40);
    EXPECT_EQ(font->base, 32);
    EXPECT_EQ(font->scaleW, 128);
    EXPECT_EQ(font->scaleH, 64);
    ASSERT_EQ(font->pageFiles.size(), 1u);
    EXPECT_EQ(font->pageFiles[0], "font.png");
    EXPECT_EQ(font->glyphs.size(), 4u);
    // Glyphs are looked up by code point, so a letter outside ASCII is one key and not the bytes
    // of its encoding.
    const engine::BitmapGlyph* e = font->findGlyph(U'é');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rect, engine::Rect(46, 2, 16, 30));
    EXPECT_EQ(e->xOffset, 2);
    EXPECT_EQ(e->yOffset, 2);
    EXPECT_EQ(e->xAdvance, 18);
    EXPECT_EQ(font->kerning(U'A', U'V'), -4);
    // A kerning belongs to an ordered pair. A before V is -4, but the reverse was not given and
    // counts as 0.
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
    EXPECT_EQ(font->findGlyph(U'Z'), nullptr);
    EXPECT_EQ(engine_test::logLineCount(trace), 0u);
}

TEST_F(BitmapFontTest, BrokenFontsGiveNothingAndALogLine) {
    // One valid glyph. The fonts from the fourth on include it, so they cannot be refused merely
    // for having no glyphs.
    const std::string chars = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    const std::string fonts[] = {
        "",
        "info face=\"Cut",                                                         // truncated early
        kHeader,                                                                   // no glyphs
        "page id=0 file=\"a.png\"\n" + chars,                                      // no common record
        "common lineHeight=40 scaleW=128 scaleH=64 pages=2\npage id=0 file=\"a.png\"\n" + chars,   // page 1 lacking
        "common lineHeight=0 scaleW=128 scaleH=64 pages=1\npage id=0 file=\"a.png\"\n" + chars,
        "common lineHeight=40 scaleW=-128 scaleH=64 pages=1\npage id=0 file=\"a.png\"\n" + chars,
        "common lineHeight=40 scaleW=128 scaleH=99999999 pages=1\npage id=0 file=\"a.png\"\n" + chars,
        "common lineHeight=40 scaleW=128 scaleH=64 pages=9999\npage id=0 file=\"a.png\"\n" + chars,
        "common lineHeight=forty scaleW=128 scaleH=64 pages=1\npage id=0 file=\"a.png\"\n" + chars,
    };
    for (const std::string& text : fonts) {
        // Emptied for each font, so that the line found below was written for this one.
        trace.clear();
        EXPECT_FALSE(parseBitmapFont(text, "broken.fnt")) << text;
        EXPECT_TRUE(engine_test::hasLogLine(trace, "broken.fnt")) << text;
    }
}

TEST_F(BitmapFontTest, BadGlyphsAndKerningsAreSkipped) {
    // The declared counts are far larger than the records that follow, and the font still loads,
    // so they must not be relied on for sizes. A glyph has to lie wholly inside the page: 120 + 10
    // = 130 is past 128, and 60 + 10 = 70 is past 64.
    const auto font = parseBitmapFont(
        kHeader +
            "chars count=999999999\n"
            "char id=65 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
            "char id=66 x=120 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"   // past x 128
            "char id=67 x=0 y=60 width=4 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"     // past y 64
            "char id=68 x=0 y=0 width=-4 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n"
            "char id=69 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=10 page=3\n"       // no page 3
            "char id=70 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 page=0\n"                   // no advance
            "char id=-1 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
            "char id=71 x=zero y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
            "char id=72 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4\n"               // page 0
            "kernings count=99999999\n"
            "kerning first=65 second=72 amount=-2\n"
            "kerning first=65 second=72\n"
            "kerning first=x second=72 amount=1\n",
        "glyphs.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphs.size(), 2u);
    EXPECT_NE(font->findGlyph(U'A'), nullptr);
    // 72 is the letter H. Its record names no page, and it is kept with page 0 instead of being
    // dropped.
    EXPECT_NE(font->findGlyph(U'H'), nullptr);
    EXPECT_EQ(font->kerning(U'A', U'H'), -2);
    // One line for each dropped record: seven glyphs (66 to 71 and -1) and two kernings, the one
    // without an amount and the one whose first is x.
    EXPECT_EQ(engine_test::logLineCount(trace), 9u);
}

TEST_F(BitmapFontTest, QuotedValuesKeepSpacesAndStrayTokensAreHarmless) {
    // The lines end in CR LF, and the CR must not stick to the last value of a record. The lone
    // equals sign and the word after it are passed over without losing the size that follows them,
    // and a record of unknown kind does no harm.
    const auto font = parseBitmapFont(
        "info face=\"Two Words\" = stray size=12\r\n"
        "common lineHeight=20 scaleW=32 scaleH=32 pages=1\r\n"
        "page id=0 file=\"my page.png\"\r\n"
        "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\r\n"
        "unknown record=1\n",
        "quoted.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Two Words");
    EXPECT_EQ(font->size, 12);
    EXPECT_EQ(font->pageFiles[0], "my page.png");
    EXPECT_EQ(font->base, 20);   // the line height when not given
}

}  // namespace
