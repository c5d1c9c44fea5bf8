/*
 * Reads map XML into object groups and checks where the objects land. y is flipped and scaled as
 * (map height - y - object height) / content scale, with the map height in pixels from height *
 * tileheight, and x is only divided. loadTmxMap starts from a file name, parseTmxMap from the
 * text; both give an empty optional when the map itself is unusable, whereas an unreadable number
 * in an object only becomes zero.
 */
#include "engine/formats/TmxMap.h"

#include <gtest/gtest.h>

#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

using engine::parseTmxMap;

class TmxMapTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFormatFixtures();
    }
};

TEST_F(TmxMapTest, ReadsGroupsAndObjectsInFileOrderInDesignPointsWithYUp) {
    const auto map = engine::loadTmxMap("map.tmx", 2);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 20);
    EXPECT_EQ(map->height, 40);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->tileHeight, 32);
    ASSERT_EQ(map->objectGroups.size(), 2u);
    EXPECT_EQ(map->objectGroups[0].name, "points");
    EXPECT_EQ(map->objectGroups[1].name, "more");
    ASSERT_EQ(map->objectGroups[0].objects.size(), 2u);

    // A point at (101, 280) px of a 1280 px high map: (50.5, (1280 - 280 - 0) / 2).
    const engine::TmxObject& point = map->objectGroups[0].objects[0];
    // Halves have exact float values, so these comparisons need no tolerance.
    EXPECT_EQ(point.x, 50.5f);
    EXPECT_EQ(point.y, 500.0f);
    EXPECT_EQ(point.height, 0.0f);
    EXPECT_EQ(point.name, "1");
    EXPECT_EQ(point.type, "");
    EXPECT_EQ(point.properties, (engine::TmxProperties{{"number_angle", "1"}, {"angle1", "2,1"}}));

    // A 40 x 20 px rectangle at (320, 600): its height enters y, (1280 - 600 - 20) / 2.
    // A custom property named like an attribute stays a custom property.
    const engine::TmxObject& box = map->objectGroups[0].objects[1];
    EXPECT_EQ(box.x, 160.0f);
    EXPECT_EQ(box.y, 330.0f);
    EXPECT_EQ(box.width, 20.0f);
    EXPECT_EQ(box.height, 10.0f);
    EXPECT_EQ(box.type, "marker");
    EXPECT_EQ(box.properties, (engine::TmxProperties{{"x", "999"}, {"note", "two\nlines"}}));

    // The group's offset is ignored, and said so once.
    EXPECT_EQ(map->objectGroups[1].objects[0].x, 0.0f);
    EXPECT_EQ(map->objectGroups[1].objects[0].y, 0.0f);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "offsets are ignored"));
}

TEST_F(TmxMapTest, ContentScaleDividesPositions) {
    // At scale 1 the pixels stay as they are and only the flip shows: the map is 10 * 10 = 100 px
    // high and 100 - 25 = 75.
    const auto map = parseTmxMap(
        "<map width='10' height='10' tilewidth='10' tileheight='10'><objectgroup>"
        "<object x='30' y='25'/></objectgroup></map>",
        1.0f);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->objectGroups[0].objects[0].x, 30.0f);
    EXPECT_EQ(map->objectGroups[0].objects[0].y, 75.0f);
}

TEST_F(TmxMapTest, BrokenMapsGiveNothingAndALogLine) {
    // The last three have a well-formed map element whose size is negative, too large for 32 bits,
    // or not a number.
    const char* documents[] = {
        "",
        "<map width='10' height='10' tilewidth='32' tileheight='32'><objectgroup>",   // truncated
        "<tileset name='not a map'/>",
        "<map width='-3' height='10' tilewidth='32' tileheight='32'/>",
        "<map width='10' height='99999999999' tilewidth='32' tileheight='32'/>",
        "<map width='ten' height='10' tilewidth='32' tileheight='32'/>",
    };
    for (const char* document : documents) {
        // Without this a line from the document before could satisfy the check below.
        trace.clear();
        EXPECT_FALSE(parseTmxMap(document, 2)) << document;
        EXPECT_TRUE(engine_test::hasLogLine(trace, "tmx")) << document;
    }
    EXPECT_FALSE(engine::loadTmxMap("maps/no_such_stage.tmx", 2));
}

TEST_F(TmxMapTest, ObjectsWithUnreadableNumbersStayInPlaceAtZero) {
    // Both numbers of the first object fail: left is a word and 1e999 overflows. Each becomes 0
    // before the flip, so y is (100 - 0 - 0) / 2 = 50, not 0. The object is kept, so b stays at
    // index 1.
    const auto map = parseTmxMap(
        "<map width='10' height='10' tilewidth='10' tileheight='10'><objectgroup>"
        "<object name='a' x='left' y='1e999'/><object name='b' x='4' y='4'/></objectgroup></map>",
        2.0f);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->objectGroups[0].objects.size(), 2u);
    EXPECT_EQ(map->objectGroups[0].objects[0].x, 0.0f);
    EXPECT_EQ(map->objectGroups[0].objects[0].y, 50.0f);
    EXPECT_EQ(map->objectGroups[0].objects[1].name, "b");
    EXPECT_TRUE(engine_test::hasLogLine(trace, "\"left\" is not a number"));
}

}  // namespace
