#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ModelManager.h"
#include "PointObject.h"
#include "Utils/DataTypeHelper.h"
#include "Utils/StageLimits.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using test_support::GameFixture;

TEST(DataTypeHelperTest, IntFromStringIsStrict) {
    const struct { const char* text; int expected; } cases[] = {
        {"12", 12}, {" 7", 7}, {"+3", 3}, {"-4", -4}, {"0", 0},
        {"12a", 0}, {"a", 0}, {"", 0}, {"12 ", 0}, {"1.5", 0}, {"-", 0},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DataTypeHelper::intFromString(c.text), c.expected) << c.text;
}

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
    engine::TmxObject read = object("2", {{"number_angle", "2"}, {"angle1", "3,1"},
                                          {"angle2", "12,2"}, {"angle3", "9,9"}});
    read.x = 40;
    read.y = 320;
    const StagePoint stagePoint = PointObject::readObject(read);
    EXPECT_EQ(stagePoint.mapPosition, Vec2(40, 320));
    EXPECT_EQ(stagePoint.entries, (std::vector<NeighbourEntry>{{3, 1}, {12, 2}}));

    PointObject* point = PointObject::create(stagePoint, Vec2(40, 300));
    EXPECT_EQ(point->getPointPosition(), Vec2(40, 300));
    EXPECT_EQ(point->getPointName(), "2");
    EXPECT_EQ(point->getArrayAngles(), (std::vector<Vec2>{{3, 1}, {12, 2}}));
}

TEST_F(StageDataTest, VerticalPositionFollowsTheVisibleHeight) {
    setUpEngine(engine::Size(640, 960));   // a 320 x 480 window
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(5));
    EXPECT_EQ(models->getStagePoints()[0].mapPosition, Vec2(100, 300));
    EXPECT_EQ(models->getPoints()[0]->getPointPosition(), Vec2(100, 225));
}

TEST_F(StageDataTest, MissingOrBrokenValuesGiveDefaults) {
    const StagePoint bare = PointObject::readObject({});
    EXPECT_EQ(bare.mapPosition, Vec2());
    EXPECT_EQ(bare.name, "");
    EXPECT_TRUE(bare.entries.empty());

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
    EXPECT_EQ(names, (std::vector<std::string>{"3", "1", "4", "2"}));
    EXPECT_EQ(models->getPoints()[0]->getPointPosition(), Vec2(100, 300));
    EXPECT_EQ(models->getPoints()[3]->getArrayAngles(), (std::vector<Vec2>{{1, 1}, {3, 1}}));
}

TEST_F(StageDataTest, EachLoadReplacesTheListAndAFailedLoadEmptiesIt) {
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(5));
    ASSERT_TRUE(models->loadDataWithStage(3));
    EXPECT_EQ(models->numberOfPoints(), 2);
    EXPECT_FALSE(models->loadDataWithStage(999));
    EXPECT_EQ(models->numberOfPoints(), 0);
    EXPECT_TRUE(models->getPoints().empty());
}

// Stage 1 of a resource folder of its own, written by the test: `points` point objects in a row,
// each listing `entries` neighbour entries.
class OversizedStageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_FALSE(root_.path().empty());
        std::filesystem::create_directories(root_.path() / "maps");
    }
    void writeStage(int points, int entries) {
        std::ofstream file(root_.path() / "maps" / "map_stage1.tmx");
        file << "<map width=\"20\" height=\"40\" tilewidth=\"32\" tileheight=\"32\">"
                "<objectgroup name=\"points\">";
        for (int k = 1; k <= points; ++k) {
            file << "<object name=\"" << k << "\" x=\"" << k % 600 << "\" y=\"100\"><properties>"
                 << "<property name=\"number_angle\" value=\"" << entries << "\"/>";
            for (int e = 1; e <= entries; ++e) {
                file << "<property name=\"angle" << e << "\" value=\"" << (k + e - 1) % points + 1
                     << ",1\"/>";
            }
            file << "</properties><point/></object>";
        }
        file << "</objectgroup></map>";
        file.close();
        engine::FileUtils::getInstance()->setResourceRoot(root_.path().string());
    }
    engine::TemporaryFolder root_{"stage-limit"};
};

TEST_F(OversizedStageTest, AStageBeyondTheLimitsIsRefusedWithALogLineAndAnEmptyBoard) {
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
    for (const auto& c : cases) {
        writeStage(c.points, c.entries);
        trace_.clear();
        ModelManager* models = ModelManager::getInstance();
        EXPECT_FALSE(models->loadDataWithStage(1)) << c.points;
        EXPECT_EQ(models->numberOfPoints(), 0);
        EXPECT_NE(models->getLoadError().find(c.why), std::string::npos) << models->getLoadError();
        EXPECT_EQ(count("log ModelManager maps/map_stage1.tmx refused: " + models->getLoadError()), 1u);
    }
    openStage(1);   // the board of the last one
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getSegmentTable().size(), 0);
}

TEST_F(OversizedStageTest, AStageAtTheLimitsLoadsWithATableOfWhatItHolds) {
    writeStage(StageLimits::kMaxPoints, 2 * StageLimits::kMaxSegments / StageLimits::kMaxPoints);
    ModelManager* models = ModelManager::getInstance();
    ASSERT_TRUE(models->loadDataWithStage(1));
    EXPECT_EQ(models->numberOfPoints(), StageLimits::kMaxPoints);
    EXPECT_EQ(models->getLoadError(), "");
    openStage(1);
    const SegmentTable& table = board()->getSegmentTable();
    ASSERT_EQ(table.size(), StageLimits::kMaxPoints);
    EXPECT_EQ(table.get(0, 1), 1);
    EXPECT_EQ(table.get(StageLimits::kMaxPoints - 1, 0), 1);
    EXPECT_EQ(table.get(0, StageLimits::kMaxPoints / 2), 0);
}

}  // namespace
