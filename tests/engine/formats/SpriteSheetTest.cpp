/*
 * Turns property lists into sprite frames and checks both the parser and the cache built on it.
 * The parser tests go through parsePropertyList or loadPropertyList, hand the result to
 * parseSpriteSheet and read frames whose sizes are in pixels; the cache tests start from a file
 * name and get sizes divided by the content scale. A bad frame costs only itself, while an unknown
 * format, a missing frames dictionary or a texture outside the sheet's folder costs the whole
 * sheet. The log lines gathered in trace tell which of these refusals took place.
 */
#include "engine/formats/SpriteSheet.h"

#include <gtest/gtest.h>

#include "engine/formats/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

class SpriteSheetTest : public engine_test::EngineTest {
protected:
    // Must come before any load: the tests name fixtures without a folder, and the cache test
    // expects them under STROKELANDER_TEST_DATA/formats.
    void SetUp() override {
        EngineTest::SetUp();
        useFormatFixtures();
    }

    // Wraps the two fragments in the smallest sheet document. They go in as raw XML and must be
    // well formed, since plist is dereferenced at once. The name test.plist matters too: the
    // default texture name test.png comes from it.
    static std::optional<engine::SpriteSheet> parse(const std::string& frames, const std::string& metadata) {
        const auto plist = engine::parsePropertyList("<plist><dict><key>frames</key><dict>" + frames +
                                                     "</dict><key>metadata</key><dict>" + metadata +
                                                     "</dict></dict></plist>");
        return engine::parseSpriteSheet(*plist, "test.plist");
    }

    // The pointer leads into sheet.frames and holds only while that sheet lives unchanged. Null
    // means that no frame of that name was kept, which is how the tests recognise a skipped one.
    static const engine::SpriteSheetFrame* find(const engine::SpriteSheet& sheet, const std::string& name) {
        for (const auto& frame : sheet.frames) {
            if (frame.name == name) return &frame;
        }
        return nullptr;
    }
};

TEST_F(SpriteSheetTest, Format2FramesWithOffsetRotationAndOriginalSize) {
    const auto plist = engine::loadPropertyList("sheet_format2.plist");
    ASSERT_TRUE(plist);
    const auto sheet = engine::parseSpriteSheet(*plist, "sheet_format2.plist");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->textureFileName, "sheet_format2.png");
    EXPECT_EQ(sheet->textureSize, Size(64, 64));
    ASSERT_EQ(sheet->frames.size(), 2u);

    const auto* turned = find(*sheet, "trimmed_turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->rect, Rect(44, 2, 30, 10));
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->offset, Vec2(3, -2));
    EXPECT_EQ(turned->sourceSize, Size(40, 20));
    // The frame at (60, 60) of 10 x 10 px reaches past the 64 px texture.
    EXPECT_EQ(find(*sheet, "beyond_texture.png"), nullptr);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "\"beyond_texture.png\" skipped: rectangle outside the texture"));
}

TEST_F(SpriteSheetTest, Format3KeysAndAliases) {
    const auto plist = engine::loadPropertyList("sheet_format3.plist");
    ASSERT_TRUE(plist);
    const auto sheet = engine::parseSpriteSheet(*plist, "sheet_format3.plist");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->textureFileName, "atlas/stars.png");
    ASSERT_EQ(sheet->frames.size(), 2u);
    // The alias is stored as a frame of its own with the same values, so a lookup by either name
    // needs no extra step.
    for (const char* name : {"star.png", "star_copy.png"}) {
        const auto* star = find(*sheet, name);
        ASSERT_NE(star, nullptr) << name;
        EXPECT_EQ(star->rect, Rect(0, 0, 16, 16));
        EXPECT_EQ(star->offset, Vec2(1, 1));
        EXPECT_EQ(star->sourceSize, Size(18, 18));
    }
}

TEST_F(SpriteSheetTest, BadFramesAreSkippedOneByOne) {
    // Ten entries, of which only ok.png is sound; each of the other nine is broken in one way and
    // leaves one log line. badSource.png has a good rectangle but is still dropped: an absent
    // sourceSize gets a default, a malformed one does not.
    const auto sheet = parse(
        "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
        "<key>negative.png</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>"
        "<key>short.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>"
        "<key>words.png</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>"
        "<key>unclosed.png</key><dict><key>frame</key><string>{{0,0},{4,4}</string></dict>"
        "<key>wrongType.png</key><dict><key>frame</key><integer>4</integer></dict>"
        "<key>noRect.png</key><dict><key>offset</key><string>{0,0}</string></dict>"
        "<key>notADict.png</key><string>{{0,0},{4,4}}</string>"
        "<key>huge.png</key><dict><key>frame</key><string>{{0,0},{1e30,4}}</string></dict>"
        "<key>badSource.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
        "<key>sourceSize</key><string>{-1,4}</string></dict>",
        "<key>format</key><integer>2</integer>");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].name, "ok.png");
    EXPECT_EQ(sheet->frames[0].sourceSize, Size(4, 4));   // the rectangle's size when not given
    EXPECT_EQ(sheet->textureFileName, "test.png");         // named after the sheet when not given
    EXPECT_EQ(engine_test::logLineCount(trace), 9u);
}

TEST_F(SpriteSheetTest, SheetsWithoutFramesOrOfUnknownFormatGiveNothing) {
    EXPECT_FALSE(parse("", "<key>format</key><integer>7</integer>"));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "format 7 is not supported"));
    const auto noFrames = engine::parsePropertyList("<plist><dict><key>frames</key><array/></dict></plist>");
    EXPECT_FALSE(engine::parseSpriteSheet(*noFrames, "x.plist"));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "x.plist has no frames dictionary"));
}

TEST_F(SpriteSheetTest, CacheAddsFramesOnceWithTheTextureBesideTheSheet) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet_format2.plist"), 2);
    EXPECT_TRUE(cache->isSheetLoaded("sheet_format2.plist"));
    // Zero here means nothing new, not a failure; a missing sheet also returns 0, and
    // isSheetLoaded tells the two apart.
    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet_format2.plist"), 0);

    engine::SpriteFrame* frame = cache->getSpriteFrameByName("trimmed_turned.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureFile(), STROKELANDER_TEST_DATA "/formats/sheet_format2.png");
    EXPECT_EQ(frame->getOriginalSize(), Size(20, 10));   // 40 x 20 px at content scale 2
    EXPECT_EQ(cache->getSpriteFrameByName("beyond_texture.png"), nullptr);

    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet_format3.plist"), 2);
    EXPECT_EQ(cache->getSpriteFrameByName("star_copy.png")->getTextureFile(),
              STROKELANDER_TEST_DATA "/formats/atlas/stars.png");
}

TEST_F(SpriteSheetTest, CacheRefusesMissingSheetsAndTexturesOutsideTheirFolder) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->addSpriteFramesWithFile("no_such_sheet.plist"), 0);
    EXPECT_FALSE(cache->isSheetLoaded("no_such_sheet.plist"));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no_such_sheet.plist"));

    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet_escaping.plist"), 0);
    // The texture name climbs out of the sheet's folder, so the sheet adds nothing and its frame
    // cannot be looked up.
    EXPECT_EQ(cache->getSpriteFrameByName("stolen.png"), nullptr);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "\"../../../etc/passwd\", which is not a file beside it"));
}

}  // namespace
