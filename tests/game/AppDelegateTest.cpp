/*
 * Drives AppDelegate's callbacks directly and judges them by the director's state and by the
 * trace, the ordered lines recorded for log, host, scene and audio calls. The first fixture
 * launches with various frame sizes and checks the window derived from them and the preloads. The
 * second sends the app to the background and back from different screens, where only a game in
 * progress may return paused. Counts are taken from the trace, so it is cleared just before the
 * step under test.
 */
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "PauseLayer.h"
#include "TitleLayer.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

class AppDelegateTest : public test_support::GameFixture {
protected:
    // Launches as the platform glue does: a view of the given frame first, then the callback.
    void launch(engine::Size frame) {
        // Starting from a reset director lets one test launch several times. Audio and view are
        // set up after the reset, and the trace is cleared last so that it holds only what the
        // callback does. A failed ASSERT here ends this helper, not the calling test.
        engine::Director::reset();
        test_support::installRecordingAudio();
        director()->setOpenGLView(engine::RenderView::create("Quorin Game", frame));
        trace_.clear();
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
    }
    AppDelegate app_;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheViewReportsTheWindowAndShowsTheTitle) {
    launch(engine::Size(720, 1280));
    // An upright window is 320 wide and takes its height from the frame's shape, rounded up: 1280
    // x 320 / 720 = 568.9 gives 569.
    EXPECT_EQ(director()->getWinSize(), engine::Size(320, 569));
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"particle", "images", "data", "fonts", "sounds"}));
    const std::vector<std::string> expected = {
        "log AppDelegate windowSize 320.000000 x 569.000000",
        "host setWindowSize 320 569",
        "scene TitleLayer",
        "music preload BGM_InGame.mp3", "music preload BGM_Result.mp3", "music preload BGM_Title.mp3",
        "effect preload SE_Enter.mp3", "effect preload SE_Jump.mp3", "effect preload SE_Coin.mp3",
        "effect preload Jingle_Clear.mp3", "effect preload SE_Back.mp3", "effect preload Jingle_Clear.mp3",
        "effect preload SE_Back.mp3", "effect preload SE_Coin.mp3",
    };
    // Each search begins just after the previous match, so other lines may lie between, but a name
    // listed twice, like SE_Back.mp3, must be traced twice.
    long at = -1;
    for (const std::string& line : expected) {
        const long found = indexOf(line, at + 1);
        ASSERT_GT(found, at) << "missing or out of order: " << line;
        at = found;
    }
    // The list above holds eight effect preloads, repeats included; this total rules out extra
    // ones.
    EXPECT_EQ(trace_.withPrefix("effect preload").size(), 8u);
    EXPECT_EQ(count("effect preload SE_Kira.mp3"), 0u);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<TitleLayer*>(director()->getRunningScene()->getChildren().at(0)), nullptr);
}

TEST_F(AppDelegateTest, AHostThatBringsTheSharedFilesLaterGetsTheLaunchsPreloadsOneAtATime) {
    const auto preloads = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : trace_.lines()) {
            if (line.find(" preload ") != std::string::npos) lines.push_back(line);
        }
        return lines;
    };
    launch(engine::Size(720, 1280));
    const std::vector<std::string> atLaunch = preloads();
    // Three music and eight effect preloads.
    ASSERT_EQ(atLaunch.size(), 11u);

    // Set before the second launch, which clears the trace, so the preloads found afterwards come
    // from the loop alone.
    app_.setSharedAssetsLater(true);
    launch(engine::Size(720, 1280));
    EXPECT_TRUE(preloads().empty());
    // The loop also passes the count itself as an index. Comparing whole lists checks the order
    // and the repeats as well as the names.
    for (size_t index = 0; index <= AppDelegate::sharedAssetCount(); ++index) AppDelegate::preloadSharedAsset(index);
    EXPECT_EQ(preloads(), atLaunch);
}

TEST_F(AppDelegateTest, ASquareOrWideScreenIsLandscape) {
    // Landscape windows are 480 wide, upright ones 320; a square counts as landscape, so 960 x 960
    // becomes 480 x 480.
    const struct { engine::Size frame; engine::Size window; } cases[] = {
        {{960, 960}, {480, 480}}, {{960, 540}, {480, 270}}, {{640, 960}, {320, 480}},
    };
    for (const auto& c : cases) {
        launch(c.frame);
        EXPECT_EQ(director()->getWinSize(), c.window) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    }
}

TEST_F(AppDelegateTest, AFrameLongerThan22To9IsShownInThatShapeBetweenBars) {
    // The longer side is cut to 22/9 of the shorter: 1000 x 22 / 9 = 2444.4, shown as 2444. The
    // window follows the shown shape, not the frame, and its height rounds up: 480 x 1000 / 2444 =
    // 196.4 gives 197.
    const struct { engine::Size frame; engine::Size shown; engine::Size window; } cases[] = {
        {{2640, 1080}, {2640, 1080}, {480, 197}},   // exactly 22:9: whole
        {{1080, 2640}, {1080, 2640}, {320, 783}},
        {{4000, 1000}, {2444, 1000}, {480, 197}},
        {{8192, 1000}, {2444, 1000}, {480, 197}},
        {{1000, 4000}, {1000, 2444}, {320, 783}},
        {{2000, 900}, {2000, 900}, {480, 216}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        launch(c.frame);
        EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), c.shown);
        EXPECT_EQ(director()->getWinSize(), c.window);
        // The message must appear once for a frame that was cut and not at all for one shown
        // whole.
        EXPECT_EQ(count("log AppDelegate frame " + std::to_string(static_cast<int>(c.frame.width)) +
                        " x " + std::to_string(static_cast<int>(c.frame.height)) +
                        " is longer than 22:9: shown as " +
                        std::to_string(static_cast<int>(c.shown.width)) + " x " +
                        std::to_string(static_cast<int>(c.shown.height)) + " between bars"),
                  c.shown == c.frame ? 0u : 1u);
    }
}

TEST_F(AppDelegateTest, WithoutAViewOneIsMade) {
    engine::Director::reset();
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getViewName(), "Quorin Game");
}

// Going to the background and coming back, on each kind of screen.
class BackgroundTest : public test_support::GameFixture {
protected:
    // Leaves the trace holding only this trip, for the caller to count in. After the return it
    // checks just that the director animates again; whether it is still paused depends on the
    // screen, so the caller tests that.
    void roundTrip() {
        trace_.clear();
        app_.applicationDidEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        EXPECT_TRUE(director()->isPaused());
        EXPECT_GE(count("music pause"), 1u);
        EXPECT_EQ(count("effect pause-all"), 1u);
        app_.applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(count("host reportFlurryWithEvent \"WillEnterForeground\""), 1u);
    }
    // Call it straight after roundTrip, whose trace it counts in. The onSceneEnter 4 report comes
    // with the pause overlay, so it must be absent here.
    void expectResumed() {
        EXPECT_FALSE(director()->isPaused());
        EXPECT_EQ(count("effect resume-all"), 1u);
        EXPECT_EQ(count("music resume"), 1u);
        EXPECT_EQ(count("host onSceneEnter 4"), 0u);
    }
    // Outside a game, game() is null and the answer is false.
    bool overlayShown() const {
        return game() && game()->getChildByTag(GameScene::kTagPauseLayer) != nullptr;
    }
    AppDelegate app_;
};

TEST_F(BackgroundTest, OtherScreensComeBackRunning) {
    director()->runWithScene(TitleLayer::scene());
    roundTrip();
    expectResumed();
}

TEST_F(BackgroundTest, AGameBeforeItsFirstTapComesBackRunning) {
    openStage(1);
    roundTrip();
    expectResumed();
    EXPECT_FALSE(overlayShown());
}

TEST_F(BackgroundTest, AClearedGameComesBackRunning) {
    playStage(3);
    // Out and back along the same line clears this stage; the assertion below makes sure of it, as
    // an unfinished game would return paused.
    stroke({{100, 100}, {250, 100}, {100, 100}});
    frames(2);
    ASSERT_TRUE(game()->getIsGameOver());
    roundTrip();
    expectResumed();
    EXPECT_FALSE(overlayShown());
}

TEST_F(BackgroundTest, AGameInProgressComesBackPausedAndSilentUnderItsOverlay) {
    playStage(1);
    stroke({{100, 100}, {200, 100}});
    roundTrip();
    EXPECT_TRUE(overlayShown());
    // Animating and paused at once: frames run again, but the game waits for the player.
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(count("host onSceneEnter 4"), 1u);
    EXPECT_EQ(count("music resume"), 0u);
    EXPECT_EQ(count("effect resume-all"), 0u);
    EXPECT_EQ(count("effect play SE_Enter.mp3"), 0u);   // no button was touched

    frames(5);
    // The overlay has to work while the director is paused, so its button is tapped in that state.
    auto* overlay = static_cast<PauseLayer*>(game()->getChildByTag(GameScene::kTagPauseLayer));
    tapNode(overlay->getChildByTag(PauseLayer::kTagUpperMenu)->getChildByTag(PauseLayer::kTagBackToGame));
    EXPECT_FALSE(director()->isPaused());
    // The trace still runs from the start of the trip, so this one resume came from the button.
    EXPECT_EQ(count("music resume"), 1u);
    // The segment drawn before the trip is kept, and the next stroke carries on from its end at
    // (200, 100).
    EXPECT_EQ(board()->getTracedSegmentCount(), 1u);
    stroke({{200, 100}, {150, 250}});
    EXPECT_EQ(board()->getCurrentPoint(), 2);
}

TEST_F(BackgroundTest, AfterLeavingTheGameItIsAsIfThereWasNone) {
    playStage(1);
    // Leaves through the pause overlay, so the game was itself paused on the way out; neither that
    // pause nor the overlay may affect the later trip.
    tapNode(menuItem(game()->getPauseMenu(), 0));
    auto* overlay = static_cast<PauseLayer*>(game()->getChildByTag(GameScene::kTagPauseLayer));
    tapNode(overlay->getChildByTag(PauseLayer::kTagUpperMenu)->getChildByTag(PauseLayer::kTagBackToTitle));
    // Gives the change to the title time to finish; the assertion below confirms that the game is
    // gone.
    wait(1.0);
    ASSERT_EQ(game(), nullptr);
    roundTrip();
    expectResumed();
}

}  // namespace
