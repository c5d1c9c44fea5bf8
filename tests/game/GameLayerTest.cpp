/*
 * Plays fixture stages on the board with simulated touches and checks the stroke, the nodes drawn
 * for it and the sounds and stored values in the trace. Each test gets its board from play and
 * then sends whole strokes or, where the state between touches matters, single began, moved and
 * ended events. Points are numbered from 1 in comments and case names but from 0 in the code, so
 * point 1 is index 0. Completing the figure turns touches off at once, while the unlock, the music
 * stop and the game-over state follow after a short delay, which is why tests run two frames
 * before looking for them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene.h"
#include "InputLayer.h"
#include "Utils/BoardMapping.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

// The fixture stages (tests/data/stages/maps), by the positions of their points.
constexpr Vec2 kTriangle[] = {{100, 100}, {200, 100}, {150, 250}};   // stage 1
// The first two points are 40 apart, less than twice the pick radius of 25, so a touch at (120,
// 100) is 20 from both and within reach of either.
constexpr Vec2 kNearPair[] = {{100, 100}, {140, 100}, {120, 300}};   // stage 2
// The one segment has a count of two, so it has to be traced there and back.
constexpr Vec2 kDoublePair[] = {{100, 100}, {250, 100}};             // stage 3
// (205, 105) is about 7 from both the second and the third point, but the first point has a
// segment only to the third.
constexpr Vec2 kPassOver[] = {{100, 100}, {200, 100}, {210, 110}};   // stage 4
constexpr Vec2 kPath[] = {{100, 100}, {200, 100}, {100, 300}, {200, 300}};   // stage 5, 1-2-3-4

class GameLayerTest : public test_support::GameFixture {
protected:
    GameLayer* play(int stage) {
        playStage(stage);
        return board();
    }
    engine::ProgressBar* fingerBar() const {
        return static_cast<engine::ProgressBar*>(board()->getChildByTag(GameLayer::kTagFingerBar));
    }
    engine::Node* followEffect() const { return board()->getChildByTag(GameLayer::kTagFollowEffect); }
    size_t sounds(const char* file) const { return count(std::string("effect play ") + file); }
    // Counting from 0, button 1 is undo and button 2 is reset. The press is a tap at the button's
    // place, so it takes the same way as a player's finger.
    void pressHudButton(size_t index) { tapNode(menuItem(game()->getPauseMenu(), index)); }
};

// The stroke rules themselves are StrokeModelTest's. These cases show that the board gives them the
// touches of play, at the game's pick radius, on the fixture stages: where a stroke begins and goes.
struct StrokeCase {
    // Also becomes the name of the test, with the spaces and punctuation taken out, so two cases
    // must not share one.
    const char* name;
    int stage;
    std::vector<std::vector<Vec2>> strokes;   // one touch each, down through moves to up
    bool started;
    // Index of the point the stroke stands at; it is not compared when no stroke has started, so
    // -1 there is a mere filler.
    int currentPoint;
    // Indexes of the points the stroke has left, oldest first, without the current one. There is
    // one entry for each traced segment, so the size also gives the traced count and the number of
    // sounds.
    std::vector<int> pathStack;
    bool complete;
};

// The reach of 25 leaves out its own edge: (75, 100) is exactly 25 from point 1 and misses, (75.1,
// 100) is 24.9 away and hits. On stage 2 at (120, 100) two points are equally near: a stroke that
// begins there takes index 1, but one that arrives from index 2 takes index 0 and leaves {2} as
// its path.
const StrokeCase kStrokeCases[] = {
    {"exactly the pick radius from point 1 begins nothing", 1, {{{75, 100}}, {{100, 125}}},
     false, -1, {}, false},
    {"just inside it begins at point 1 and traces nothing", 1, {{{75.1f, 100}}}, true, 0, {}, false},
    {"between two points it begins at the higher index", 2, {{{120, 100}}}, true, 1, {}, false},
    {"extending takes the lower index and one segment a move", 2, {{kNearPair[2], {120, 100}}},
     true, 0, {2}, false},
    {"the next touch goes on from there", 2, {{kNearPair[2], {120, 100}}, {{120, 100}, {121, 100}}},
     true, 1, {2, 0}, false},
    {"a point in reach without a segment is passed over", 4, {{kPassOver[0], {205, 105}}},
     true, 2, {0}, false},
    {"a count of two is traced once each way and completes the figure", 3,
     {{kDoublePair[0], kDoublePair[1]}, {kDoublePair[1], kDoublePair[0]}}, true, 0, {0, 1}, true},
};

// A parameterised test needs a fixture with the parameter interface. Having a class for it leaves
// GameLayerTest free for the plain tests below.
class GameLayerStrokeTest : public GameLayerTest, public testing::WithParamInterface<StrokeCase> {};

TEST_P(GameLayerStrokeTest, TouchesOfPlayBeginAndExtendTheStroke) {
    const StrokeCase& c = GetParam();
    GameLayer* layer = play(c.stage);
    // Each touch is lifted before the next begins, so the cases with two touches also show that
    // the stroke outlives the lifting of the finger.
    for (const std::vector<Vec2>& touch : c.strokes) stroke(touch);
    EXPECT_EQ(layer->isStrokeStarted(), c.started);
    if (c.started) {
        EXPECT_EQ(layer->getCurrentPoint(), c.currentPoint);
    }
    EXPECT_EQ(layer->getPathStack(), c.pathStack);
    EXPECT_EQ(layer->getTracedSegmentCount(), c.pathStack.size());
    EXPECT_EQ(sounds("SE_Kira.mp3"), c.pathStack.size());   // one for each segment traced
    EXPECT_EQ(layer->isStageComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLayerStrokeTest, testing::ValuesIn(kStrokeCases),
                         [](const testing::TestParamInfo<StrokeCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // words are joined with capitals: "just inside it" becomes
                             // "JustInsideIt". Characters other than letters and digits are
                             // dropped.
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (*c == ' ') {
                                     upper = true;
                                 } else if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

// The only segment of stage 3 has a count of two, so none is drawn as untraced although the whole
// figure is still to be traced.
TEST_F(GameLayerTest, OnlyCountsOfExactlyOneAreDrawnAsUntracedSegments) {
    EXPECT_EQ(play(3)->getUntracedSegmentCount(), 0u);
}

TEST_F(GameLayerTest, ATouchFarFromTheStrokeNeitherRestartsNorMovesIt) {
    GameLayer* layer = play(1);
    stroke({kTriangle[0], kTriangle[1]});
    stroke({kTriangle[0], {10, 600}});   // lands on point 1 again, then wanders off
    EXPECT_EQ(layer->getCurrentPoint(), 1);
    // The touch comes down away from every point, yet its move still extends the stroke, because
    // point 3 has a segment to point 2, where the stroke stands.
    stroke({{300, 300}, kTriangle[2]});
    EXPECT_EQ(layer->getCurrentPoint(), 2);
    EXPECT_EQ(layer->getTracedSegmentCount(), 2u);
}

TEST_F(GameLayerTest, TheFinishRunsOnceAfterItsDelayAndTouchesStopAtOnce) {
    GameLayer* layer = play(1);
    stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]});
    ASSERT_TRUE(layer->isStageComplete());
    // Touches are off as soon as the last segment is traced, before the delayed finish has set the
    // game-over state.
    EXPECT_FALSE(layer->getInputLayer()->isTouchEnabled());
    EXPECT_FALSE(game()->getIsGameOver());

    // The finish is due after 0.02 s: one frame is about 0.017 s and falls short, the second
    // brings it to 0.033 s.
    frames(1);   // 1/60 s: not yet
    EXPECT_EQ(count("store Stage_number_unlock 2"), 0u);
    frames(1);
    EXPECT_EQ(count("store Stage_number_unlock 2"), 1u);
    EXPECT_TRUE(game()->getIsGameOver());
    EXPECT_FALSE(game()->getPauseMenu()->isEnabled());
    EXPECT_EQ(count("music stop"), 1u);

    // Another stroke and half a second more must change nothing: the unlock is not stored again,
    // and the three segments and three sounds stay as they were.
    stroke({kTriangle[0], kTriangle[1], kTriangle[2]});
    frames(30);
    EXPECT_EQ(count("store Stage_number_unlock 2"), 1u);
    EXPECT_EQ(count("music stop"), 1u);
    EXPECT_EQ(layer->getTracedSegmentCount(), 3u);
    EXPECT_EQ(sounds("SE_Kira.mp3"), 3u);
}

TEST_F(GameLayerTest, TheUnlockRisesOnlyFromTheStageAtOrAboveIt) {
    // A stored 0 or a missing key behaves like 1, so clearing stage 1 gives 2. A stage below the
    // stored number leaves it alone, and one at or above it raises it by one, however far above: 2
    // with stage 5 gives 3.
    const struct { int stored; int stage; int expected; } cases[] = {
        {-1, 1, 2},   // no key yet
        {0, 1, 2},
        {5, 3, 5},
        {5, 5, 6},
        {2, 5, 3},   // one step up, not to the stage after
    };
    // Indexed by stage number. Entries 0, 2 and 4 are empty because no case plays those stages, so
    // a new case for one of them needs its stroke here.
    const std::vector<Vec2> strokes[] = {
        {}, {kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]}, {},
        {kDoublePair[0], kDoublePair[1], kDoublePair[0]}, {},
        {kPath[0], kPath[1], kPath[2], kPath[3]},
    };
    for (const auto& c : cases) {
        setUpEngine(engine::Size(640, 1280));
        // Each round works on a store of its own, so that the unlock written in one round is not
        // the starting value of the next.
        test_support::ScopedStoreFile store;
        // A negative value leaves the key unset, which is not the same as storing 0.
        if (c.stored >= 0) engine::KeyValueStore::getInstance()->setIntegerForKey("Stage_number_unlock", c.stored);
        play(c.stage);
        stroke(strokes[c.stage]);
        ASSERT_TRUE(board()->isStageComplete()) << c.stage;
        frames(2);
        EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("Stage_number_unlock", 0), c.expected)
            << "stored " << c.stored << ", stage " << c.stage;
        engine::Director::reset();
    }
}

TEST_F(GameLayerTest, ASidewaysBoardIsPlayedWhereItsFittedFigureIsDrawnWithAShorterReach) {
    setUpEngine(engine::Size(2640, 1080));   // 480 x 197 design points, beside the column
    GameLayer* layer = play(1);
    // The expected places come from the shared placement function, so this checks that the board
    // draws and picks by that placement, not the arithmetic inside it.
    const BoardPlacement placement = placeOnBoard({kTriangle[0], kTriangle[1], kTriangle[2]},
                                                  engine::Size(480, 197));
    // If the figure were not shrunk, the checks of the shorter reach below would show nothing, so
    // the test ends here.
    ASSERT_LT(placement.scale, 1.0f);
    const std::vector<Vec2>& fitted = placement.positions;
    std::vector<Vec2> markers;
    for (const engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GameLayer::kTagPointMarker) markers.push_back(child->getPosition());
    }
    // The points of the figure are compared twice, as drawn and as used for picking; if the two
    // drifted apart, the player would touch a marker and miss the point.
    EXPECT_EQ(markers, fitted);
    EXPECT_EQ(layer->getSegmentTable().positions(), fitted);

    // Scaling the height alone would put point 1 at about (100, 31); a touch there has to miss.
    tap({kTriangle[0].x, kTriangle[0].y * 197 / 640});   // where the upright stretch would put it
    EXPECT_FALSE(layer->isStrokeStarted());
    tap(fitted[0] + Vec2(placement.pickRadius + 0.01f, 0));   // just beyond the fitted reach
    EXPECT_FALSE(layer->isStrokeStarted());
    stroke({fitted[0], fitted[1], fitted[2], fitted[0]});
    EXPECT_TRUE(layer->isStageComplete());
    // The closed stroke ends where it began, so the bar rests on the fitted place of point 1.
    EXPECT_EQ(fingerBar()->getPosition(), fitted[0]);
}

TEST_F(GameLayerTest, UndoWalksBackThenLiftsTheStrokeThenDoesNothing) {
    GameLayer* layer = play(1);
    pressHudButton(1);   // undo with no stroke
    EXPECT_EQ(sounds("SE_Back.mp3"), 0u);

    stroke({kTriangle[0], kTriangle[1]});
    // The first undo takes back the segment but keeps the stroke, which returns to point 1 with an
    // empty path.
    pressHudButton(1);
    EXPECT_EQ(sounds("SE_Back.mp3"), 1u);
    EXPECT_TRUE(layer->isStrokeStarted());
    EXPECT_EQ(layer->getCurrentPoint(), 0);
    EXPECT_EQ(layer->getTracedSegmentCount(), 0u);
    EXPECT_TRUE(layer->getPathStack().empty());
    // A segment is held in both directions, and undo has to give back both, or it could later be
    // traced one way only.
    EXPECT_EQ(layer->getSegmentTable().get(0, 1), 1);
    EXPECT_EQ(layer->getSegmentTable().get(1, 0), 1);
    EXPECT_EQ(fingerBar()->getPosition(), kTriangle[0]);
    EXPECT_EQ(fingerBar()->getPercentage(), 0);
    EXPECT_TRUE(fingerBar()->isVisible());
    EXPECT_EQ(followEffect()->getPosition(), kTriangle[0]);

    // With no segment left to take back, undo lifts the stroke itself and hides the bar.
    pressHudButton(1);
    EXPECT_EQ(sounds("SE_Back.mp3"), 2u);
    EXPECT_FALSE(layer->isStrokeStarted());
    EXPECT_FALSE(fingerBar()->isVisible());

    // With no stroke under way undo is silent, so the count of sounds stays at two.
    pressHudButton(1);
    EXPECT_EQ(sounds("SE_Back.mp3"), 2u);

    stroke({kTriangle[2], kTriangle[1]});   // lifted: the next stroke may begin anywhere
    EXPECT_EQ(layer->getPathStack(), std::vector<int>{2});
}

TEST_F(GameLayerTest, ResetRestoresTheWholeFigureOnlyWhileDrawing) {
    GameLayer* layer = play(1);
    const size_t untraced = layer->getUntracedSegmentCount();
    EXPECT_EQ(untraced, 6u);   // each segment listed at both ends draws twice
    // Before a stroke has begun reset does nothing and makes no sound, just like undo.
    pressHudButton(2);
    EXPECT_EQ(sounds("SE_Back.mp3"), 0u);

    stroke({kTriangle[0], kTriangle[1], kTriangle[2]});
    pressHudButton(2);
    EXPECT_EQ(sounds("SE_Back.mp3"), 1u);
    EXPECT_FALSE(layer->isStrokeStarted());
    EXPECT_EQ(layer->getTracedSegmentCount(), 0u);
    EXPECT_TRUE(layer->getPathStack().empty());
    // One segment is looked at in its forward and the other in its backward direction; both must
    // be back at their count of 1.
    EXPECT_EQ(layer->getSegmentTable().get(0, 1), 1);
    EXPECT_EQ(layer->getSegmentTable().get(2, 1), 1);
    EXPECT_EQ(layer->getUntracedSegmentCount(), untraced);
    EXPECT_FALSE(fingerBar()->isVisible());
    // Reset also moves the hidden bar to the origin, while undo leaves it on a point.
    EXPECT_EQ(fingerBar()->getPosition(), Vec2());
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagSegment) != nullptr, true);

    // The first reset ended the stroke, so a second one finds nothing to restore.
    pressHudButton(2);
    EXPECT_EQ(sounds("SE_Back.mp3"), 1u);
}

TEST_F(GameLayerTest, TheFollowEffectRunsWhileAStrokeIsUnderWayAndTheArrivalEffectBurstsAtEachPoint) {
    // The game's own effects; the fixture's resources have none.
    engine::FileUtils::getInstance()->setSearchPaths({STROKELANDER_RESOURCES "/particle"});
    play(1);
    const auto* follow = static_cast<engine::ParticleSystem*>(followEffect());
    const auto* arrival =
        static_cast<engine::ParticleSystem*>(board()->getChildByTag(GameLayer::kTagArrivalEffect));
    // The steps run on one board and build on each other, so their order matters. The follow
    // effect belongs to the stroke, not to the finger: it goes on after the finger lifts and ends
    // with the undo that lifts the stroke, a reset or the finish. The arrival effect is a short
    // burst that is over six frames later, but still runs two frames after the last point.
    const struct {
        const char* step;
        std::function<void()> act;
        bool following, arriving;
    } steps[] = {
        {"the board is built", [] {}, false, false},
        {"a touch off the figure", [] { tap(test_support::kEmptySpot); }, false, false},
        {"the stroke begins", [] { events()->dispatchTouchBegan(1, kTriangle[0]); }, true, false},
        {"the finger reaches a point", [] { events()->dispatchTouchMoved(1, kTriangle[1]); }, true, true},
        {"a tenth of a second later", [this] { frames(6); }, true, false},
        {"the finger lifts", [] { events()->dispatchTouchEnded(1, kTriangle[1]); }, true, false},
        {"undo to the first point", [this] { pressHudButton(1); }, true, false},
        {"undo lifts the stroke", [this] { pressHudButton(1); }, false, false},
        {"a new stroke", [] { stroke({kTriangle[1], kTriangle[2]}); }, true, true},
        {"its burst runs out", [this] { frames(6); }, true, false},
        {"reset", [this] { pressHudButton(2); }, false, false},
        {"the whole figure", [] { stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]}); },
         true, true},
        {"the finish", [this] { frames(2); }, false, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(follow->isActive(), s.following) << s.step;
        EXPECT_EQ(arrival->isActive(), s.arriving) << s.step;
    }
}

TEST_F(GameLayerTest, TheFingerBarStretchesAndPointsTowardTheFinger) {
    GameLayer* layer = play(1);
    // Single events are sent instead of a whole stroke, because the bar has to be read while the
    // finger is still down.
    events()->dispatchTouchBegan(1, kTriangle[0]);
    EXPECT_TRUE(fingerBar()->isVisible());
    EXPECT_EQ(fingerBar()->getPosition(), kTriangle[0]);
    EXPECT_EQ(fingerBar()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(fingerBar()->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(fingerBar()->getBarChangeRate(), Vec2(1, 0));

    // The percentage is the distance from the point to the finger out of 100, cut off at 100.
    // Rotation runs clockwise, so a finger above the point gives -90. None of the offsets brings
    // the finger within reach of another point, so the bar stays at point 1 throughout.
    const struct { Vec2 offset; float percentage; float rotation; } cases[] = {
        {{50, 0}, 50, 0},    // the bar image is 100 design points wide
        {{0, 60}, 60, -90},  // above
        {{0, -30}, 30, 90},  // below
        {{-40, 0}, 40, 180}, // left (atan2 gives +180 here; -180 is the same direction)
        {{250, 0}, 100, 0},  // beyond the image: full length
    };
    for (const auto& c : cases) {
        events()->dispatchTouchMoved(1, kTriangle[0] + c.offset);
        EXPECT_NEAR(fingerBar()->getPercentage(), c.percentage, 1e-3) << c.offset.x << "," << c.offset.y;
        // Both angles are brought into the range from 0 to 360 first, so that -90 and 270 count as
        // the same direction. The 360 is added before fmod because fmod keeps the sign of its
        // first argument.
        EXPECT_NEAR(std::fmod(fingerBar()->getRotation() + 360.0f, 360.0f), std::fmod(c.rotation + 360.0f, 360.0f), 1e-3);
        EXPECT_EQ(followEffect()->getPosition(), kTriangle[0] + c.offset);
    }
    // Reaching point 2 moves the bar there and sets its length back to zero, since finger and
    // point now coincide.
    events()->dispatchTouchMoved(1, kTriangle[1]);
    EXPECT_EQ(fingerBar()->getPercentage(), 0);
    EXPECT_EQ(fingerBar()->getPosition(), kTriangle[1]);
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagArrivalEffect)->getPosition(), kTriangle[1]);
    events()->dispatchTouchEnded(1, kTriangle[1]);
}

TEST_F(GameLayerTest, ChildrenStandAtTheirZOrders) {
    GameLayer* layer = play(1);
    // There are six segment nodes for the three segments of the triangle, since each is listed at
    // both of its ends.
    const struct { int tag; int z; size_t count; } cases[] = {
        {GameLayer::kTagBackground, 1, 1},   {GameLayer::kTagSegment, 12, 6},
        {GameLayer::kTagInputLayer, 13, 1},  {GameLayer::kTagFingerBar, 15, 1},
        {GameLayer::kTagPointMarker, 16, 3}, {GameLayer::kTagArrivalEffect, 17, 1},
        {GameLayer::kTagFollowEffect, 21, 1},
    };
    for (const auto& c : cases) {
        // Counting is needed besides the z-order check, which would pass without a word if no
        // child had the tag.
        size_t found = 0;
        for (engine::Node* child : layer->getChildren()) {
            if (child->getTag() != c.tag) continue;
            ++found;
            EXPECT_EQ(child->getLocalZOrder(), c.z) << c.tag;
        }
        EXPECT_EQ(found, c.count) << c.tag;
    }
    std::vector<Vec2> markers;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GameLayer::kTagPointMarker) markers.push_back(child->getPosition());
    }
    // Markers stand in the tree in the order of the points.
    EXPECT_EQ(markers, (std::vector<Vec2>{kTriangle[0], kTriangle[1], kTriangle[2]}));
    const engine::Size window = director()->getWinSize();
    EXPECT_EQ(layer->getChildByTag(GameLayer::kTagBackground)->getPosition(),
              Vec2(window.width / 2, window.height / 2));
}

TEST_F(GameLayerTest, ABrokenStageFileIsPlayedAsFarAsItMakesSense) {
    GameLayer* layer = play(6);
    EXPECT_EQ(layer->getSegmentTable().size(), 9);
    // One playable segment is left, listed at both ends, so the single move below completes the
    // stage.
    EXPECT_EQ(layer->getUntracedSegmentCount(), 2u);
    stroke({{100, 100}, {200, 100}});
    EXPECT_TRUE(layer->isStageComplete());
    frames(2);
    EXPECT_EQ(count("store Stage_number_unlock 2"), 1u);
    bool logged = false;
    // At least one line must report the broken file; what it says is left open.
    for (const std::string& line : trace_.withPrefix("log SegmentTable")) logged = logged || !line.empty();
    EXPECT_TRUE(logged);
}

TEST_F(GameLayerTest, AMissingStageHasNoPointsAndNeverCompletes) {
    GameLayer* layer = play(77);
    // With no points nothing is left to trace, yet such a board must not count as complete, or a
    // missing file would unlock the next stage.
    EXPECT_EQ(layer->getSegmentTable().size(), 0);
    stroke({{100, 100}, {200, 100}});
    EXPECT_FALSE(layer->isStrokeStarted());
    EXPECT_FALSE(layer->isStageComplete());
}

}  // namespace
