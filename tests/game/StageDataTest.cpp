/*
 * Follows stage data from text to board: numbers are read from strings, objects become stage
 * points, and the model manager turns a whole stage file into points placed for the window. The
 * later fixtures write their own stage 1 into a temporary folder and point the file lookup at it,
 * which has to be done again whenever the engine is set up anew. With such files the tests reach
 * the size limits and the separate figure for sideways boards. A refused stage leaves an empty
 * board and a reason, while a broken sideways figure costs just that figure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ModelManager.h"
#include "PointObject.h"
#include "Utils/BoardMapping.h"
#include "Utils/DataTypeHelper.h"
#include "Utils/StageLimits.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using test_support::GameFixture;

// The whole text must be one int, with leading space and a sign allowed. Trailing text, even a
// space, gives 0, and so does a value one past the largest int. The lowest int is written as a
// subtraction because 2147483648 does not fit an int before the minus is applied.
TEST(DataTypeHelperTest, IntFromStringIsStrict) {
    const struct { const char* text; int expected; } cases[] = {
        {"12", 12}, {" 7", 7}, {"+3", 3}, {"-4", -4}, {"0", 0},
        {"12a", 0}, {"a", 0}, {"", 0}, {"12 ", 0}, {"1.5", 0}, {"-", 0},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DataTypeHelper::intFromString(c.text), c.expected) << c.text;
}

// Looser than the strict reader: each half gives the integer it starts with, so "2.5,1" reads as 2
// and 1, and a half with no number or none at all gives 0. A value too large for an int stops at
// the largest one, which as a float is rounded to 2147483648.
TEST(PointObjectTest, NeighbourEntriesReadTheLeadingIntegers) {
    const struct { const char* text; Vec2 expected; } cases[] = {
        {"3,1", {3, 1}}, {"12,2", {12, 2}}, {"-1,4", {-1, 4}}, {"2.5,1", {2, 1}}, {"3, 1", {3, 1}},
        {"x,1", {0, 1}}, {"4", {4, 0}}, {"", {0, 0}}, {"5,6,7", {5, 6}},
        {"99999999999,1", {2147483647.0f, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(PointObject::getPointFromString(c.text), c.expected) << c.text;
}

// An object of a stage file with the given custom properties.
engine::TmxObject object(const std::string& name, engine::TmxProperties properties) {
    engine::TmxObject read;
    read.name = name;
    read.properties = std::move(properties);
    return read;
}

class StageDataTest : public GameFixture {};

TEST_F(StageDataTest, PointTakesPositionNameAndNeighboursInPropertyOrder) {
    // The count is 2, so the third entry is left out although it is there.
    engine::TmxObject read = object("2", {{"number_angle", "2"}, {"angle1", "3,1"},
                                          {"angle2", "12,2"}, {"angle3", "9,9"}});
    read.x = 40;
    read.y = 320;
    const StagePoint stagePoint = PointObject::readObject(read);
    EXPECT_EQ(stagePoint.mapPosition, Vec2(40, 320));
    EXPECT_EQ(stagePoint.entries, (std::vector<NeighbourEntry>{{3, 1}, {12, 2}}));

    // The board position is given apart from the one in the map. The two differ here to show that
    // the point takes the one it is handed and leaves the map position alone.
    PointObject* point = PointObject::create(stagePoint, Vec2(40, 300));
    EXPECT_EQ(point->getPointPosition(), Vec2(40, 300));
    EXPECT_EQ(point->getPointName(), "2");
    EXPECT_EQ(point->getArrayAngles(), (std::vector<Vec2>{{3, 1}, {12, 2}}));
}

TEST_F(StageDataTest, VerticalPositionFollowsTheVisibleHeight) {
    // A window 480 points high in place of the 640 that leave the map height unchanged. The height
    // is scaled by 480 / 640, so 300 becomes 225, while x stays at 100 and the map position is
    // untouched.
    setUpEngine(engine::Size(640, 960));   // a 320 x 480 window
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(5));
    EXPECT_EQ(models->getStagePoints()[0].mapPosition, Vec2(100, 300));
    EXPECT_EQ(models->getPoints()[0]->getPointPosition(), Vec2(100, 225));
}

TEST_F(StageDataTest, MissingOrBrokenValuesGiveDefaults) {
    // An object with nothing set gives a point at the origin with no name and no entries, not an
    // error.
    const StagePoint bare = PointObject::readObject({});
    EXPECT_EQ(bare.mapPosition, Vec2());
    EXPECT_EQ(bare.name, "");
    EXPECT_TRUE(bare.entries.empty());

    // The count decides how many entries are read, so with 0 the one that is present is ignored. A
    // negative count acts like 0.
    EXPECT_TRUE(PointObject::readObject(object("1", {{"number_angle", "0"}, {"angle1", "2,1"}})).entries.empty());
    EXPECT_TRUE(PointObject::readObject(object("1", {{"number_angle", "-3"}})).entries.empty());
    // A huge count stops at the first missing entry.
    EXPECT_EQ(PointObject::readObject(object("1", {{"number_angle", "2000000000"}, {"angle1", "2,1"},
                                                   {"angle3", "4,1"}}))
                  .entries,
              (std::vector<NeighbourEntry>{{2, 1}}));
}

TEST_F(StageDataTest, StageLoadsEveryObjectInFileOrder) {
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(5));
    ASSERT_EQ(models->numberOfPoints(), 4);
    std::vector<std::string> names;
    for (const auto& point : models->getPoints()) names.push_back(point->getPointName());
    // Objects stay in the order of the file and are not sorted by name. An index into this list is
    // therefore not a point's number: the last element is the point named "2".
    EXPECT_EQ(names, (std::vector<std::string>{"3", "1", "4", "2"}));
    EXPECT_EQ(models->getPoints()[0]->getPointPosition(), Vec2(100, 300));
    EXPECT_EQ(models->getPoints()[3]->getArrayAngles(), (std::vector<Vec2>{{1, 1}, {3, 1}}));
}

TEST_F(StageDataTest, EachLoadReplacesTheListAndAFailedLoadEmptiesIt) {
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(5));
    ASSERT_TRUE(models->loadDataWithStage(3));
    EXPECT_EQ(models->numberOfPoints(), 2);
    // A stage that cannot be loaded also clears the two points of the load before it, so no caller
    // is left with the figure of another stage.
    EXPECT_FALSE(models->loadDataWithStage(999));
    EXPECT_EQ(models->numberOfPoints(), 0);
    EXPECT_TRUE(models->getPoints().empty());
}

// Stage 1 of a resource folder of its own, written by the test.
class WrittenStageTest : public GameFixture {
protected:
    // The base set-up has to run first, as it prepares the engine. The assertion stops the test
    // before anything is written if no temporary folder could be made.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_FALSE(root_.path().empty());
        std::filesystem::create_directories(root_.path() / "maps");
    }
    std::filesystem::path stageFile() const { return root_.path() / "maps" / "map_stage1.tmx"; }
    // Kept apart from the set-up because the stage file must be written first, and because a test
    // that sets up the engine for another frame calls it again.
    void useFolder() { engine::FileUtils::getInstance()->setResourceRoot(root_.path().string()); }
    engine::TemporaryFolder root_{"stage-limit"};
};

// `points` point objects in a row, each listing `entries` neighbour entries, and a sideways
// figure of them if asked.
class OversizedStageTest : public WrittenStageTest {
protected:
    // The map is 20 x 40 tiles of 32, that is 640 x 1280 map pixels. The remainder by 600 keeps
    // every x within that width however many points are asked for.
    void writeStage(int points, int entries, bool sideways = false) {
        std::ofstream file(stageFile());
        file << "<map width=\"20\" height=\"40\" tilewidth=\"32\" tileheight=\"32\">"
                "<objectgroup name=\"points\">";
        for (int k = 1; k <= points; ++k) {
            file << "<object name=\"" << k << "\" x=\"" << k % 600 << "\" y=\"100\"><properties>"
                 << "<property name=\"number_angle\" value=\"" << entries << "\"/>";
            for (int e = 1; e <= entries; ++e) {
                // Each point lists the ones that follow it, in a ring. With five points, point 1
                // lists 2 first, and point 5 lists (5 + 1 - 1) % 5 + 1 = 1.
                file << "<property name=\"angle" << e << "\" value=\"" << (k + e - 1) % points + 1
                     << ",1\"/>";
            }
            file << "</properties><point/></object>";
        }
        file << "</objectgroup>";
        if (sideways) {
            file << "<objectgroup name=\"sideways\">";
            for (int k = 1; k <= points; ++k) {
                // Rows of 600 in the sideways figure: y goes up by one each time x starts over, so
                // no two points share a place.
                file << "<object name=\"" << k << "\" x=\"" << k % 600 << "\" y=\"" << k / 600
                     << "\"><point/></object>";
            }
            file << "</objectgroup>";
        }
        file << "</map>";
        // Closed by hand so that the whole text is on disk before the stage is loaded; the stream
        // would otherwise close at the end of the function.
        file.close();
        useFolder();
    }
};

TEST_F(OversizedStageTest, AStageBeyondTheLimitsIsRefusedWithALogLineAndAnEmptyBoard) {
    // A segment is listed from both of its ends, so the limit allows twice as many entries as
    // segments. The division gives the most entries each point may have when the points are at
    // their own limit, and one more puts the total over.
    const int tooManyEntries = 2 * StageLimits::kMaxSegments / StageLimits::kMaxPoints + 1;
    const struct { int points, entries; std::string why; } cases[] = {
        // The stage that once asked the board for a 50,000 x 50,000 table.
        {50000, 0, "the stage file has 50000 point objects; a stage may have at most " +
                       std::to_string(StageLimits::kMaxPoints)},
        {StageLimits::kMaxPoints + 1, 0,
         "the stage file has " + std::to_string(StageLimits::kMaxPoints + 1) + " point objects"},
        {StageLimits::kMaxPoints, tooManyEntries,
         "the stage file lists " + std::to_string(StageLimits::kMaxPoints * tooManyEntries) +
             " neighbour entries; a stage may have at most " + std::to_string(StageLimits::kMaxSegments) +
             " segments"},
    };
    // The three cases are far too many points, one too many, and an allowed number of points with
    // too many entries between them. Each must be refused with an empty list, a reason that
    // contains the expected text, and one log line.
    for (const auto& c : cases) {
        writeStage(c.points, c.entries);
        trace_.clear();
        ModelManager* models = ModelManager::getInstance();
        EXPECT_FALSE(models->loadDataWithStage(1)) << c.points;
        EXPECT_EQ(models->numberOfPoints(), 0);
        EXPECT_NE(models->getLoadError().find(c.why), std::string::npos) << models->getLoadError();
        EXPECT_EQ(count("log ModelManager maps/map_stage1.tmx refused: " + models->getLoadError()), 1u);
    }
    // The folder still holds the last refused stage. The game scene must open on it all the same,
    // with a table of no rows.
    openStage(1);   // the board of the last one
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getSegmentTable().size(), 0);
}

TEST_F(OversizedStageTest, AStageAtTheLimitsLoadsWithATableOfWhatItHolds) {
    // The sideways figure's objects are no points: they do not count against the limit.
    writeStage(StageLimits::kMaxPoints, 2 * StageLimits::kMaxSegments / StageLimits::kMaxPoints, true);
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(1));
    EXPECT_EQ(models->numberOfPoints(), StageLimits::kMaxPoints);
    EXPECT_TRUE(models->getStagePoints().back().placedSideways);
    EXPECT_EQ(models->getLoadError(), "");
    openStage(1);
    const SegmentTable& table = board()->getSegmentTable();
    ASSERT_EQ(table.size(), StageLimits::kMaxPoints);
    // Point 1 lists point 2, and the last point lists the first as the ring closes. The pair half
    // a ring apart is not listed and reads 0.
    EXPECT_EQ(table.get(0, 1), 1);
    EXPECT_EQ(table.get(StageLimits::kMaxPoints - 1, 0), 1);
    EXPECT_EQ(table.get(0, StageLimits::kMaxPoints / 2), 0);
}

// A triangle whose sideways figure, in the object group "sideways", is drawn wider than tall.
class SidewaysFigureTest : public WrittenStageTest {
protected:
    // Map pixels with y counted down from the top of a map 1280 high. Design points are half of
    // that with y counted up, so point 1 at 120, 1080 is at 60, (1280 - 1080) / 2 = 100.
    static constexpr const char* kPoints =
        "<objectgroup name=\"points\">"
        "<object name=\"1\" x=\"120\" y=\"1080\"><properties><property name=\"number_angle\" "
        "value=\"2\"/><property name=\"angle1\" value=\"2,1\"/><property name=\"angle2\" "
        "value=\"3,1\"/></properties><point/></object>"
        "<object name=\"2\" x=\"520\" y=\"1080\"><properties><property name=\"number_angle\" "
        "value=\"2\"/><property name=\"angle1\" value=\"1,1\"/><property name=\"angle2\" "
        "value=\"3,1\"/></properties><point/></object>"
        "<object name=\"3\" x=\"320\" y=\"280\"><properties><property name=\"number_angle\" "
        "value=\"2\"/><property name=\"angle1\" value=\"1,1\"/><property name=\"angle2\" "
        "value=\"2,1\"/></properties><point/></object></objectgroup>";
    // Upright map positions (design points, y up) and the sideways ones.
    const std::vector<Vec2> kUpright{{60, 100}, {260, 100}, {160, 500}};
    // The same conversion for the sideways figure: 1200, 200 becomes 600, 540. It is 600 wide and
    // 100 high, where the upright one is 200 wide and 400 high.
    const std::vector<Vec2> kSideways{{0, 540}, {600, 540}, {300, 640}};

    void writeStage(const std::string& sidewaysObjects) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the folder is put to use.
        std::ofstream(stageFile()) << "<map width=\"20\" height=\"40\" tilewidth=\"32\" "
                                      "tileheight=\"32\">"
                                   << kPoints << sidewaysObjects << "</map>";
        useFolder();
    }
    static std::string sidewaysGroup(const std::vector<std::string>& objects) {
        std::string group = "<objectgroup name=\"sideways\" visible=\"0\">";
        for (const std::string& object : objects) group += object;
        return group + "</objectgroup>";
    }
    static std::string sidewaysPoint(const char* name, int x, int y) {
        return "<object name=\"" + std::string(name) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\"><point/></object>";
    }
    std::vector<Vec2> boardPositions() const {
        std::vector<Vec2> positions;
        for (const auto& point : ModelManager::getInstance()->getPoints()) {
            positions.push_back(point->getPointPosition());
        }
        return positions;
    }
    // The objects are listed as 2, 1, 3 while the points are 1, 2, 3. They must be matched by
    // name; matched by order, points 1 and 2 would change places.
    const std::string kWhole = sidewaysGroup(
        {sidewaysPoint("2", 1200, 200), sidewaysPoint("1", 0, 200), sidewaysPoint("3", 600, 0)});
};

TEST_F(SidewaysFigureTest, AnUprightBoardKeepsItsPointsAndASidewaysOneTakesTheSidewaysFigure) {
    writeStage(kWhole);
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(1));
    EXPECT_EQ(models->numberOfPoints(), 3);   // the sideways figure adds no points
    // An upright window uses the upright positions even though the file has a sideways figure.
    // That figure is still read and kept with each point, as the loop below checks.
    EXPECT_EQ(boardPositions(), placeOnBoard(kUpright, engine::Size(320, 640)).positions);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(models->getStagePoints()[k].placedSideways);
        EXPECT_EQ(models->getStagePoints()[k].sidewaysMapPosition, kSideways[k]) << k;
    }

    setUpEngine(engine::Size(960, 540));
    // Setting up the engine for the new frame calls for the folder to be chosen again before the
    // stage is loaded.
    useFolder();
    ASSERT_TRUE(models->loadDataWithStage(1));
    const BoardPlacement sideways = placeOnBoard(kSideways, engine::Size(480, 270));
    EXPECT_EQ(boardPositions(), sideways.positions);
    // The pick radius comes from the same placement as the positions, so it has to belong to the
    // sideways figure as well.
    EXPECT_EQ(models->getPickRadius(), sideways.pickRadius);
    // A whole sideways figure must load without any log line, in either layout.
    EXPECT_EQ(trace_.withPrefix("log ModelManager").size(), 0u);
}

TEST_F(SidewaysFigureTest, ABrokenSidewaysFigureIsToldAndTheSidewaysBoardShowsTheUprightOne) {
    // The number of objects is told first, with 2 or 0 for 3 points. With three objects the names
    // decide: one used twice, or a stranger "4", which is told as the point "2" that it leaves
    // without a place.
    const struct { std::string group; const char* why; } cases[] = {
        {sidewaysGroup({sidewaysPoint("1", 0, 200), sidewaysPoint("3", 600, 0)}),
         "has 2 objects for 3 points"},
        {sidewaysGroup({sidewaysPoint("1", 0, 200), sidewaysPoint("1", 9, 9), sidewaysPoint("3", 600, 0)}),
         "names point '1' twice"},
        {sidewaysGroup({sidewaysPoint("1", 0, 200), sidewaysPoint("4", 9, 9), sidewaysPoint("3", 600, 0)}),
         "does not place point '2'"},
        {sidewaysGroup({}), "has 0 objects for 3 points"},
    };
    setUpEngine(engine::Size(960, 540));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeStage(c.group);
        trace_.clear();
        ModelManager* models = ModelManager::getInstance();
        // The stage still loads with its three points. The whole sideways figure is dropped, not
        // just the bad object, so even point 1, which has a place in it, is not marked as placed.
        ASSERT_TRUE(models->loadDataWithStage(1));
        EXPECT_EQ(models->numberOfPoints(), 3);
        EXPECT_FALSE(models->getStagePoints()[0].placedSideways);
        // The upright figure is fitted into the sideways window of 480 x 270, so the player gets a
        // board that can be played, though smaller than the sideways figure would allow.
        EXPECT_EQ(boardPositions(), placeOnBoard(kUpright, engine::Size(480, 270)).positions);
        EXPECT_EQ(count(std::string("log ModelManager maps/map_stage1.tmx: the sideways figure ") +
                        c.why + "; a sideways board shows the upright figure"),
                  1u);
    }
}

}  // namespace
