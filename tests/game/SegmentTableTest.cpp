/*
 * Builds segment tables from points written as stage file objects and checks what can be read back
 * from them. Each test passes property lists to the fixture, which runs them through the real
 * object reader and keeps points and positions in step for the build. Names count from 1 and table
 * indexes from 0, so the point named "2" is row 1. The cases cover bad names and neighbours, reads
 * and writes outside the table, and completion as entries fall and rise.
 */
#include <gtest/gtest.h>

#include "PointObject.h"
#include "Utils/SegmentTable.h"
#include "engine/core/Log.h"

namespace {

using engine::Vec2;

// Points as a stage file's objects give them: "name", "x" and "y" are the object's own, the rest
// its custom properties.
class SegmentTableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToStandardError(false); }
    // The map is taken by value because the lookups insert missing keys and the erase removes the
    // object's own ones. A missing "x" or "y" becomes "0", since std::stof throws on an empty
    // string.
    void add(engine::TmxProperties properties) {
        engine::TmxObject object;
        object.name = properties["name"];
        object.x = std::stof(properties.count("x") ? properties["x"] : "0");
        object.y = std::stof(properties.count("y") ? properties["y"] : "0");
        for (const char* own : {"name", "x", "y"}) properties.erase(own);
        object.properties = properties;
        points_.push_back(PointObject::readObject(object));
        positions_.push_back(points_.back().mapPosition);
    }
    void build(SegmentTable& table) const { table.build(points_, positions_); }

    std::vector<StagePoint> points_;
    std::vector<Vec2> positions_;
};

// The points are added in the order 2, 1, 3, so the rows can only come from the names. Point 3
// lists neighbour 2 twice, with 1 and then 2, and the table keeps the 2.
TEST_F(SegmentTableTest, NamesGiveIndexesAndEntriesFillRows) {
    add({{"name", "2"}, {"x", "20"}, {"y", "30"}, {"number_angle", "2"}, {"angle1", "1,1"}, {"angle2", "3,2"}});
    add({{"name", "1"}, {"x", "5"}, {"y", "6"}, {"number_angle", "1"}, {"angle1", "2,1"}});
    add({{"name", "3"}, {"number_angle", "2"}, {"angle1", "2,1"}, {"angle2", "2,2"}});   // later entry wins
    SegmentTable table;
    build(table);
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table.position(1), Vec2(20, 30));
    EXPECT_EQ(table.position(0), Vec2(5, 6));
    EXPECT_EQ(table.get(1, 0), 1);
    EXPECT_EQ(table.get(1, 2), 2);
    EXPECT_EQ(table.get(2, 1), 2);
    EXPECT_EQ(table.get(0, 1), 1);
    EXPECT_EQ(table.get(0, 2), 0);
    EXPECT_FALSE(table.isComplete());
    // A pair the stage does not name (a one-sided entry, undone) starts from 0.
    table.add(2, 0, 1);
    EXPECT_EQ(table.get(2, 0), 1);
    EXPECT_EQ(table.get(0, 2), 0);
}

TEST_F(SegmentTableTest, OutOfRangeNamesAndNeighboursAreSkipped) {
    // With eight points the valid neighbours are 1 to 8, so 0, 9, -2 and the largest int are
    // dropped. The last entry is a valid neighbour with the largest count, which replaces the 1 of
    // the first entry and must be stored without overflow.
    add({{"name", "1"}, {"number_angle", "6"}, {"angle1", "2,1"}, {"angle2", "0,1"}, {"angle3", "9,1"},
         {"angle4", "-2,1"}, {"angle5", "2147483647,1"}, {"angle6", "2,2147483647"}});
    // None of these is a whole number from 1 to 8; "1 " fails for its trailing space. Each carries
    // a position and an entry for point 1, so a name wrongly accepted would show up in the checks
    // below.
    for (const char* name : {"0", "", "abc", "9", "-1", "2147483648", "1 "}) {
        add({{"name", name}, {"x", "50"}, {"number_angle", "1"}, {"angle1", "1,1"}});
    }
    SegmentTable table;
    build(table);
    // The size is the number of points given, skipped ones included: one good name and seven bad
    // ones make eight rows.
    ASSERT_EQ(table.size(), 8);
    EXPECT_EQ(table.get(0, 1), 2147483647);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (i != 0 || j != 1) {
                EXPECT_EQ(table.get(i, j), 0) << i << "," << j;
            }
        }
        if (i > 0) {
            EXPECT_EQ(table.position(i), Vec2()) << i;
        }
    }
}

TEST_F(SegmentTableTest, OutsideTheTableReadsZeroAndIgnoresWrites) {
    add({{"name", "1"}, {"number_angle", "1"}, {"angle1", "1,1"}});
    SegmentTable table;
    build(table);
    // The table has one row, so 0, 0 is its one valid pair. The first four pairs lie just past one
    // of its edges and the last lies far outside.
    for (auto [i, j] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {5, 5}}) {
        table.add(i, j, 3);
        EXPECT_EQ(table.get(i, j), 0);
    }
    EXPECT_EQ(table.position(-1), Vec2());
    EXPECT_EQ(table.position(1), Vec2());
    table.add(0, 0, -1);
    EXPECT_TRUE(table.isComplete());
    table.add(0, 0, -1);
    EXPECT_TRUE(table.isComplete());   // below zero still counts as done
}

// Completion follows every change of an entry, across zero both ways and back, and a rebuild.
TEST_F(SegmentTableTest, CompletionFollowsEntriesGoingToZeroBelowAndBack) {
    add({{"name", "1"}, {"number_angle", "1"}, {"angle1", "2,2"}});
    add({{"name", "2"}, {"number_angle", "1"}, {"angle1", "1,2"}});
    SegmentTable table;
    build(table);
    // A row lists just the neighbours its point names, here column 1 alone. Row 2 is past the end
    // of this table of two and reads as empty.
    ASSERT_EQ(table.row(0).size(), 1u);
    EXPECT_EQ(table.row(0)[0].column, 1);
    EXPECT_TRUE(table.row(2).empty());
    const struct {
        int i, j, delta;
        bool complete;
    } steps[] = {{0, 1, -1, false}, {1, 0, -2, false}, {0, 1, -1, true}, {0, 1, -1, true},
                 {0, 1, 1, true},   {1, 0, 1, false},  {1, 0, -1, true}, {1, 1, 1, false}};
    // Both entries start at 2. The first three steps bring them to 1 and 2, then 1 and 0, then 0
    // and 0, which is complete. One goes to -1 and back to 0 without a change, the other rises to
    // 1 and falls again, and at the end a pair the stage never named goes to 1 and undoes
    // completion.
    for (const auto& step : steps) {
        table.add(step.i, step.j, step.delta);
        EXPECT_EQ(table.isComplete(), step.complete) << step.i << "," << step.j << " by " << step.delta;
    }
    // A rebuild on the same table brings the counts of the stage back, whatever the steps left in
    // it.
    build(table);
    EXPECT_FALSE(table.isComplete());
}

TEST_F(SegmentTableTest, EmptyStageIsAnEmptyTable) {
    SegmentTable table;
    table.build({}, {});
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.get(0, 0), 0);
    EXPECT_TRUE(table.isComplete());
}

}  // namespace
