// A phone turned while the game runs: the host launches it again in the other layout and brings
// the player back where they were, on the real resources: the stage select at its page, a stage
// with its stroke (which then finishes in the new places), its prompt or its pause overlay, the
// result without a second count of the play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClearLayer.h"
#include "GameLauncher.h"
#include "GameLayer.h"
#include "GameScene.h"
#include "PauseLayer.h"
#include "PrivateUserDefault.h"
#include "ScreenState.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "support/GameTestEnvironment.h"

namespace {

// Every step is a fixed sixtieth of a second, so the frame counts in these tests are times: 20
// frames are a third of a second and 60 are one second.
constexpr float kFrame = 1.0f / 60.0f;
// Frame sizes in pixels. The tests expect the sideways one to give a window 480 points wide, and
// they read that width to tell that the new layout is in force.
constexpr engine::Size kUpright{540, 960}, kSideways{960, 540};

// The launcher and the store file live as long as the fixture, while the game inside is launched
// anew by each turn. What the player had unlocked or counted therefore reaches the new game
// through the store, and where the player stood reaches it through ScreenState.
class ScreenStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStandardError(false);
        launch(kUpright);
    }
    // The members are destroyed after this, so the game is already down when the store file and
    // the trace recorder go.
    void TearDown() override { launcher_.shutDown(); }

    // Every launch names the same store file, so a second launch in one test finds the progress of
    // the first. The one frame at the end lets the first screen run before a test or a restore
    // touches it.
    void launch(engine::Size frame) {
        LaunchSettings settings;
        settings.framePixels = frame;
        settings.resourceRoot = STROKELANDER_RESOURCES;
        settings.builtResourceRoot = STROKELANDER_BUILT_RESOURCES;
        settings.storeFile = store_.path();
        launcher_.launch(settings);
        frames(1);
    }
    // What the host does when the phone turns.
    void turn(engine::Size frame = kSideways) {
        // The capture reads the running screens, so it has to come before the launcher takes the
        // old game down. The restore needs the new game running, so it comes after the launch in
        // the new frame.
        const ScreenState state = ScreenState::capture();
        launcher_.launch(LaunchSettings{});   // the old game is down before the new one comes
        launch(frame);
        state.restore();
        frames(2);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }
    static void show(engine::Scene* scene) {
        director()->replaceScene(scene);
        frames(2);
    }
    // While a fade runs, the running scene is the fade itself, so the search goes on in the scene
    // that is coming in. A screen therefore counts as running from the start of its fade, and null
    // means that the scene has no direct child of that class.
    template <class Screen>
    static Screen* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
        }
        return nullptr;
    }
    static GameLayer* board() { return GameScene::sharedGameScene()->getGameLayer(); }
    static engine::Vec2 at(int point) { return board()->getSegmentTable().position(point); }
    static engine::EventDispatcher* touches() { return director()->getEventDispatcher(); }

    // Stage 1 begun, a stroke along one segment from an end of the figure, the finger still down
    // on the point it reached: the points of the stroke so far.
    std::vector<int> strokeAlongOneSegment() {
        show(GameScene::sceneWithGameMode(GameModeNormal, 1));
        // The stage waits for a first tap before it takes a stroke. This touch begins and ends
        // near the bottom corner and serves as that tap.
        touches()->dispatchTouchBegan(1, {300, 20});
        touches()->dispatchTouchEnded(1, {300, 20});
        const SegmentTable& table = board()->getSegmentTable();
        // A line that draws each segment once has to start at a point with an odd number of
        // segments, if the figure has one. The row sum is that number, repeats included; the last
        // odd point wins, and point 0 stays when there is none.
        int start = 0;
        for (int i = 0; i < table.size(); ++i) {
            int degree = 0;
            for (int j = 0; j < table.size(); ++j) degree += table.get(i, j);
            if (degree % 2 == 1) start = i;
        }
        // The first neighbour with a segment left. The loop has no upper bound, so the start point
        // must have at least one.
        int next = 0;
        while (table.get(start, next) <= 0) ++next;
        // Touch 1 is not ended here, which leaves the stroke under way for the test to turn the
        // phone on.
        touches()->dispatchTouchBegan(1, at(start));
        touches()->dispatchTouchMoved(1, at(next));
        frames(1);
        return {start, next};
    }
    // Down where the stroke ends and along the segments left, one at a time.
    void finishStroke() {
        // A second touch id stands for the finger put down again, on the point where the stroke
        // stopped. Each pass then moves to the lowest-numbered neighbour with a segment left, with
        // no look ahead, so the figure must be one that such a walk can finish.
        touches()->dispatchTouchBegan(2, at(board()->getCurrentPoint()));
        const SegmentTable& table = board()->getSegmentTable();
        while (!board()->isStageComplete()) {
            int next = 0;
            while (table.get(board()->getCurrentPoint(), next) <= 0) ++next;
            touches()->dispatchTouchMoved(2, at(next));
        }
        touches()->dispatchTouchEnded(2, at(board()->getCurrentPoint()));
    }
    // Gives up after 600 frames, ten seconds of game time. The assertion ends this helper and not
    // the test that called it.
    static void waitFor(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 600 && !condition(); ++frame) frames(1);
        ASSERT_TRUE(condition());
    }

    test_support::ScopedStoreFile store_;
    test_support::TraceRecorder trace_;
    GameLauncher launcher_;
};

TEST_F(ScreenStateTest, TheStageSelectComesBackAtItsPageInTheOtherLayout) {
    show(SelectStageLayer::scene());
    running<SelectStageLayer>()->showInCourseMenu();
    // Half a second, longer than the 0.3 second slide, so the next call finds the pages at rest.
    frames(30);
    running<SelectStageLayer>()->showInCourseMenu();
    frames(30);
    ASSERT_EQ(running<SelectStageLayer>()->getPageInView(), 2);
    turn();
    SelectStageLayer* select = running<SelectStageLayer>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getPageInView(), 2);
    EXPECT_EQ(director()->getWinSize().width, 480);
}

TEST_F(ScreenStateTest, AStrokeUnderWayComesBackTracedAndFinishingItInTheNewLayoutClearsTheStage) {
    const std::vector<int> stroke = strokeAlongOneSegment();
    turn();
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(director()->getWinSize().width, 480);
    // The stack holds the points already left, and the point under the finger is kept apart from
    // it. After one segment that is one point on the stack and the other as the current point.
    EXPECT_EQ(board()->getPathStack(), std::vector<int>{stroke[0]});
    EXPECT_EQ(board()->getCurrentPoint(), stroke[1]);
    EXPECT_EQ(board()->getTracedSegmentCount(), 1u);
    EXPECT_EQ(running<GameScene>()->getChildByTag(GameScene::kTagTapPrompt), nullptr);

    finishStroke();
    // The result follows the last segment after a wait, so the test steps until it comes. Clearing
    // stage 1 then unlocks stage 2 and counts one play.
    waitFor([] { return running<ClearLayer>() != nullptr; });
    EXPECT_EQ(PrivateUserDefault::getValue(PrivateUserDefault::kStageNumberUnlockKey, 0), 2);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 1);
}

TEST_F(ScreenStateTest, AStageBeforeItsFirstTapComesBackWithItsPromptAndAPausedOneUnderItsOverlay) {
    show(GameScene::sceneWithGameMode(GameModeNormal, 3));
    turn();
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(running<GameScene>()->getStageNumber(), 3);
    EXPECT_FALSE(running<GameScene>()->getIsGameStart());
    EXPECT_NE(running<GameScene>()->getChildByTag(GameScene::kTagTapPrompt), nullptr);

    // This opens stage 1 afresh in place of stage 3, so the second half of the test starts from a
    // new stroke and not from the restored prompt.
    const std::vector<int> stroke = strokeAlongOneSegment();
    running<GameScene>()->pauseGame();
    // Cleared just before the turn, so that the music lines read below come from the relaunch and
    // the restore alone.
    trace_.clear();
    turn(kUpright);
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_NE(running<GameScene>()->getChildByTag(GameScene::kTagPauseLayer), nullptr);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(board()->getTracedSegmentCount(), 1u);
    // The music of the stage is asked for as it enters and paused with the overlay after it.
    const std::vector<std::string> music = trace_.withPrefix("music ");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "music pause");
}

TEST_F(ScreenStateTest, AStageTurnedInTheWaitAfterItsLastSegmentGoesOnToItsResultOnce) {
    strokeAlongOneSegment();
    finishStroke();
    frames(20);   // within the second before the result
    ASSERT_NE(running<GameScene>(), nullptr);
    turn();
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_TRUE(board()->isStageComplete());
    waitFor([] { return running<ClearLayer>() != nullptr; });
    // One second more, enough for a second result to be counted if both the old wait and the
    // restored one led to it.
    frames(60);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 1);
    EXPECT_EQ(PrivateUserDefault::getValue(PrivateUserDefault::kStageNumberUnlockKey, 0), 2);
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 1), 1);
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 2), 0);
}

TEST_F(ScreenStateTest, TheResultComesBackWithoutCountingThePlayAgain) {
    strokeAlongOneSegment();
    finishStroke();
    waitFor([] { return running<ClearLayer>() != nullptr; });
    // Two seconds on the result screen before the trace is cleared, so that its own first reports
    // are not taken for ones made by the turn.
    frames(120);
    trace_.clear();
    turn();
    ASSERT_NE(running<ClearLayer>(), nullptr);
    EXPECT_EQ(running<ClearLayer>()->getScorePoint(), 1);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 1);
    EXPECT_TRUE(trace_.withPrefix("host reportFlurryWithGameCount").empty());
    EXPECT_TRUE(trace_.withPrefix("host showOptionalAd ").empty());
}

TEST_F(ScreenStateTest, TheTitleComesBackWithTheHelpOverItWhenItWasOpen) {
    // The passes build on each other: the first turns the title sideways, and the second opens the
    // help there and turns upright again. The restored help tells the host that it is entered, but
    // it is not reported as a touch on the help button.
    for (const bool help : {false, true}) {
        SCOPED_TRACE(help ? "help open" : "title alone");
        if (help) running<TitleLayer>()->helpTouched(nullptr);
        trace_.clear();
        turn(help ? kUpright : kSideways);
        ASSERT_NE(running<TitleLayer>(), nullptr);
        EXPECT_EQ(running<TitleLayer>()->isHelpShown(), help);
        EXPECT_EQ(trace_.withPrefix("host onSceneEnter 3").size(), help ? 1u : 0u);
        EXPECT_TRUE(trace_.withPrefix("host reportFlurryWithEvent \"T_HELP\"").empty());
    }
}

}  // namespace
