/*
 * Checks the scene round the board: the buttons and labels in both orientations, the tap that
 * starts play, the pause overlay, the best-score ranking and the way from the last segment to the
 * result screen. openStage leaves the scene waiting for its first tap and playStage goes on into
 * play, so tests that draw strokes need the second. Results are read from the scene tree, the
 * store and the trace, whose order matters wherever several effects follow one action. Two tests
 * fork a child that ends in the middle of a save; the parent then reloads the store to see what
 * reached the file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/SpriteFrame.h"
#include "AppDelegate.h"
#include "ClearLayer.h"
#include "GameScene.h"
#include "PauseLayer.h"
#include "PrivateUserDefault.h"
#include "HostBridge.h"
#include "TitleLayer.h"
#include "engine/core/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrame.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

constexpr Vec2 kTriangle[] = {{100, 100}, {200, 100}, {150, 250}};   // stage 1

class GameSceneTest : public test_support::GameFixture {
protected:
    engine::Menu* hud() const { return game()->getPauseMenu(); }
    // Counting from 0, the buttons are pause, undo and reset. This taps the place where the button
    // stands, so an overlay lying above it can take the touch instead.
    void pressHud(size_t index) { tapNode(menuItem(hud(), index)); }
    // Null while the game is not paused, which the tests use to ask whether the overlay is up.
    PauseLayer* overlay() const {
        return static_cast<PauseLayer*>(game()->getChildByTag(GameScene::kTagPauseLayer));
    }
    // More-apps is in the lower menu and the other two buttons are in the upper one. The overlay
    // must be up, as nothing here checks for null.
    void pressOverlay(int tag) {
        const int menuTag = tag == PauseLayer::kTagMoreApps ? PauseLayer::kTagLowerMenu : PauseLayer::kTagUpperMenu;
        tapNode(overlay()->getChildByTag(menuTag)->getChildByTag(tag));
    }
    // getChildByTag gives one child at most and so cannot show that a second overlay was added;
    // this counts them.
    size_t childrenWithTag(int tag) const {
        size_t found = 0;
        for (engine::Node* child : game()->getChildren()) found += child->getTag() == tag ? 1 : 0;
        return found;
    }
    // The lines in order must appear in the trace in that order.
    void expectInOrder(const std::vector<std::string>& lines) const {
        // Each search starts just after the line found last, so other lines may stand between, and
        // a line given twice must appear twice. A failed ASSERT leaves this helper only; the
        // calling test goes on.
        long at = -1;
        for (const std::string& line : lines) {
            const long found = indexOf(line, at + 1);
            ASSERT_GE(found, 0) << "missing or out of order: " << line;
            at = found;
        }
    }
};

TEST_F(GameSceneTest, TheUprightHudIsABandAcrossTheTopOfTheWindow) {
    // The width is 320 points in both windows and the height follows from the shape of the frame:
    // 1280 * 320 / 720 is 568.9, taken up to 569.
    const struct { engine::Size frame; float w, h; } windows[] = {
        {{640, 1280}, 320, 640}, {{720, 1280}, 320, 569},
    };
    for (const auto& window : windows) {
        setUpEngine(window.frame);
        openStage(1);
        const engine::Node* bar = game()->getChildByTag(GameScene::kTagHudBar);
        EXPECT_EQ(bar->getAnchorPoint(), Vec2(1, 1));
        EXPECT_EQ(bar->getPosition(), Vec2(window.w, window.h));
        // The other places are measured from this box. In the window 640 high it reaches from 560
        // to 640, so the caption stands at (300, 635), the score at (265, 570) and the menu at
        // (80, 600).
        const engine::Rect box = bar->getBoundingBox();   // 200 x 80
        const engine::Node* caption = game()->getChildByTag(GameScene::kTagStageCaption);
        EXPECT_EQ(static_cast<const engine::Label*>(caption)->getString(), "STAGE");
        EXPECT_EQ(caption->getAnchorPoint(), Vec2(1, 0.5f));
        EXPECT_EQ(caption->getPosition(), Vec2(window.w - 20, box.getMaxY() - 5));
        const engine::Node* score = game()->getScoreLabel();
        EXPECT_EQ(score->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(score->getPosition(), Vec2(window.w - 55, box.getMinY() + 10));
        EXPECT_EQ(hud()->getPosition(), Vec2(80, box.getMidY()));
        // Three 30-point buttons, 6 apart, centred on the menu.
        EXPECT_EQ(menuItem(hud(), 0)->getPosition(), Vec2(-36, 0));
        EXPECT_EQ(menuItem(hud(), 1)->getPosition(), Vec2(0, 0));
        EXPECT_EQ(menuItem(hud(), 2)->getPosition(), Vec2(36, 0));
        EXPECT_EQ(hud()->getLocalZOrder(), 11);
        engine::Director::reset();
    }
}

TEST_F(GameSceneTest, TheSidewaysHudIsAColumnAtTheRightEdgeClearOfTheBoardAndTheRulesPicture) {
    // A window of the screens' full height, and a phone longer than 16:9 whose column shrinks
    // with the screens.
    const struct { engine::Size frame; float w, h, scale; } windows[] = {
        {{960, 640}, 480, 320, 1.0f}, {{2340, 1080}, 480, 222, 222.0f / 270},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.h);
        setUpEngine(window.frame);
        openStage(100);   // the widest score
        // The column is 88 points wide at full size: its left edge is at 480 - 88 = 392 in the
        // first window and at about 408 in the second.
        const float column = 88 * window.scale;
        const float left = window.w - column;
        const engine::Node* panel = game()->getChildByTag(GameScene::kTagHudBar);
        EXPECT_EQ(panel->getAnchorPoint(), Vec2(1, 0.5f));
        EXPECT_EQ(panel->getPosition(), Vec2(window.w, window.h / 2));
        EXPECT_FLOAT_EQ(panel->getScaleX(), window.scale);
        const engine::Node* caption = game()->getChildByTag(GameScene::kTagStageCaption);
        const engine::Rect captionBox = caption->getBoundingBox();
        const engine::Rect scoreBox = game()->getScoreLabel()->getBoundingBox();
        EXPECT_EQ(game()->getScoreLabel()->getString(), "100stages");
        for (const engine::Rect& box : {captionBox, scoreBox}) {
            // The small allowance is for float rounding; caption and score share the middle line
            // of the column.
            EXPECT_NEAR(box.getMidX(), window.w - column / 2, 1e-3f);
            EXPECT_GE(box.getMinX(), left - 1e-3f);
            EXPECT_LE(box.getMaxX(), window.w + 1e-3f);
        }
        EXPECT_LE(scoreBox.getMaxY(), captionBox.getMaxY());
        // One button above another, under the score, inside the column.
        float above = scoreBox.getMinY();
        // Goes from the top button down, with the lower edge of the one before, at first that of
        // the score, as the limit. A button that overlaps its neighbour or drops out of the window
        // at the bottom fails.
        for (int k = 0; k < 3; ++k) {
            const engine::Node* item = menuItem(hud(), k);
            const engine::Rect box = item->getBoundingBox();
            // The item's box is in the menu's own coordinates and has to be converted before it
            // can be compared with the window and the column.
            const Vec2 low = hud()->convertToWorldSpace({box.getMinX(), box.getMinY()});
            const Vec2 high = hud()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
            EXPECT_GE(low.x, left);
            EXPECT_LE(high.x, window.w);
            EXPECT_LE(high.y, above) << "button " << k;
            EXPECT_GE(low.y, 0.0f);
            above = low.y;
        }

        // The tap-to-start overlay, shown on the first frame.
        const engine::Rect rules = game()->getChildByTag(GameScene::kTagRulesPicture)->getBoundingBox();
        const engine::Rect prompt = game()->getChildByTag(GameScene::kTagTapPrompt)->getBoundingBox();
        for (const engine::Rect& box : {rules, prompt}) {
            EXPECT_LE(box.getMaxX(), left);
            // The picture and the prompt are centred in the space left of the column, not in the
            // whole window, so that they stay clear of the buttons.
            EXPECT_NEAR(box.getMidX(), left / 2, 1e-3f);
            EXPECT_GE(box.getMinY(), 0.0f);
            EXPECT_LE(box.getMaxY(), window.h);
        }
        // The prompt stands directly on the upper edge of the picture.
        EXPECT_NEAR(prompt.getMinY(), rules.getMaxY(), 1e-3f);
        engine::Director::reset();
    }
}

TEST_F(GameSceneTest, TheButtonsAnswerOnlyFromTheFirstTap) {
    openStage(1);
    EXPECT_FALSE(hud()->isEnabled());
    pressHud(0);   // the first tap, wherever it is, only starts play
    EXPECT_EQ(count("host onSceneEnter 4"), 0u);
    EXPECT_TRUE(game()->getIsGameStart());
    EXPECT_TRUE(hud()->isEnabled());
    // The tap that starts play is used up by that and does not reach the board as a stroke.
    EXPECT_FALSE(board()->isStrokeStarted());
    pressHud(0);
    EXPECT_EQ(count("host onSceneEnter 4"), 1u);
}

TEST_F(GameSceneTest, TheKeysDoWhatTheBandsButtonsDoWhileTheyAnswer) {
    // Sends both halves of a key press, so a case holds whether the scene answers to the press or
    // to the release.
    auto press = [](engine::KeyCode key) {
        events()->dispatchKey(key, true);
        events()->dispatchKey(key, false);
    };
    struct Case {
        const char* name;
        engine::KeyCode key;
        bool pauses;
        size_t tracedAfter;   // of the one segment traced before the key
    };
    const Case cases[] = {
        {"P pauses", engine::KeyCode::KEY_P, true, 1},
        {"Space pauses", engine::KeyCode::SPACE, true, 1},
        {"U undoes", engine::KeyCode::KEY_U, false, 0},
        {"Backspace undoes", engine::KeyCode::BACKSPACE, false, 0},
        {"R restarts", engine::KeyCode::KEY_R, false, 0},
        {"Enter is not the band's", engine::KeyCode::ENTER, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStage(1);
        // The scene is still waiting for its first tap here, so no key may open the overlay;
        // playStage then opens the stage again and starts it.
        press(c.key);   // before the first tap nothing answers
        EXPECT_EQ(overlay(), nullptr);
        playStage(1);
        // One traced segment is what tells the keys apart: undo and reset bring the count to 0,
        // while pausing and a foreign key leave it at 1.
        stroke({kTriangle[0], kTriangle[1]});
        press(c.key);
        EXPECT_EQ(overlay() != nullptr, c.pauses);
        EXPECT_EQ(board()->getTracedSegmentCount(), c.tracedAfter);
        if (!c.pauses) continue;
        // If undo still worked under the overlay, the count would drop to 0.
        press(engine::KeyCode::KEY_U);   // under the overlay the band's keys are off
        EXPECT_EQ(board()->getTracedSegmentCount(), 1u);
        press(c.key);                    // and the pausing key goes back to the game
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_FALSE(director()->isPaused());
        EXPECT_TRUE(hud()->isEnabled());
    }
}

TEST_F(GameSceneTest, TheTapToStartOverlayCoversTheBoardAndBlinksUntilTheFirstTap) {
    openStage(1);
    const auto* dim = game()->getChildByTag(GameScene::kTagTapDimLayer);
    ASSERT_NE(dim, nullptr);
    // The dim layer covers the full window, and its opacity of 128 lets about half of the board
    // shine through.
    EXPECT_EQ(dim->getContentSize(), engine::Size(320, 640));
    EXPECT_EQ(dim->getPosition(), Vec2());
    EXPECT_EQ(dim->getOpacity(), 128);
    const engine::Node* rules = game()->getChildByTag(GameScene::kTagRulesPicture);
    EXPECT_EQ(rules->getPosition(), Vec2(160, 320));
    engine::Node* prompt = game()->getChildByTag(GameScene::kTagTapPrompt);
    EXPECT_EQ(prompt->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(prompt->getPosition(), Vec2(160, 420));

    // Fade in 0.5 s (already opaque), hold 1 s, fade out 0.5 s, hold 1 s, again.
    wait(1.0);
    EXPECT_EQ(prompt->getOpacity(), 255);
    wait(1.5);   // 2.5 s: out
    // The fade out ran from 1.5 to 2.0 s and the dark hold lasts until 3.0 s, so 2.5 s lies in its
    // middle.
    EXPECT_EQ(prompt->getOpacity(), 0);
    wait(0.75);   // 3.25 s: half-way in
    // Half-way would be about 127; the wide range leaves room for the rounding to whole frames.
    EXPECT_GT(prompt->getOpacity(), 60);
    EXPECT_LT(prompt->getOpacity(), 200);
    wait(0.75);
    // At 4.0 s the second round is in its opaque hold, from 3.5 to 4.5 s, which shows that the
    // blinking repeats.
    EXPECT_EQ(prompt->getOpacity(), 255);

    tap(test_support::kEmptySpot);
    for (int tag : {GameScene::kTagTapDimLayer, GameScene::kTagRulesPicture, GameScene::kTagTapPrompt}) {
        EXPECT_EQ(game()->getChildByTag(tag), nullptr) << tag;
    }
    // The game clock runs from the first tap, not from the opening of the stage.
    EXPECT_TRUE(game()->isScheduled("clockUpdate"));
}

TEST_F(GameSceneTest, TheScoreLabelShowsTheStageAndNeverGoesDown) {
    openStage(12);   // no such fixture file: an empty board still names its stage
    EXPECT_EQ(game()->getScore(), 12);
    EXPECT_EQ(game()->getScoreLabel()->getString(), "12stages");
    // A lower score is ignored by both the number and the label.
    game()->updateScore(5);
    EXPECT_EQ(game()->getScore(), 12);
    EXPECT_EQ(game()->getScoreLabel()->getString(), "12stages");
    game()->updateScore(13);
    EXPECT_EQ(game()->getScoreLabel()->getString(), "13stages");

    engine::Director::reset();
    setUpEngine(engine::Size(640, 1280));
    openStage(-4);   // a stage below the score: the label keeps its first text
    EXPECT_EQ(game()->getScoreLabel()->getString(), "0stages");
}

TEST_F(GameSceneTest, BestPointsTakeTheScoreInRank) {
    // A score must be higher than the third place to be written, and then pushes the lower ranks
    // down: 8 into 10, 7, 3 gives 10, 8, 7. A tie with a higher rank is kept beside it, so 7 gives
    // 10, 7, 7, but a tie with the third place writes nothing.
    const struct { int before[3]; int score; int after[3]; bool written; } cases[] = {
        {{10, 7, 3}, 8, {10, 8, 7}, true},
        {{10, 7, 3}, 7, {10, 7, 7}, true},
        {{10, 7, 3}, 3, {10, 7, 3}, false},
        {{10, 7, 3}, 11, {11, 10, 7}, true},
        {{0, 0, 0}, 5, {5, 0, 0}, true},
        {{5, 0, 0}, 5, {5, 5, 0}, true},
    };
    for (const auto& c : cases) {
        for (int rank = 1; rank <= 3; ++rank) GameScene::setBestPoint(GameModeNormal, rank, c.before[rank - 1]);
        // The starting ranking was itself written through the store, so those lines must go before
        // the check for new writes.
        trace_.clear();
        EXPECT_EQ(GameScene::insertBestPoint(GameModeNormal, c.score), c.written);
        for (int rank = 1; rank <= 3; ++rank) {
            EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, rank), c.after[rank - 1])
                << "score " << c.score << " rank " << rank;
        }
        // A score that does not rank must not touch the store at all, not even to write the same
        // values again.
        EXPECT_EQ(trace_.withPrefix("store ").empty(), !c.written);
    }
    // The premium set is separate, and other modes keep nothing.
    EXPECT_TRUE(GameScene::insertBestPoint(GameModePremium, 4));
    EXPECT_EQ(GameScene::getBestPoint(GameModePremium, 1), 4);
    // The last case above left 5 in first place, and the premium score must not have changed it.
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 1), 5);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("Strokelander_BestScore_Premium_Point_1"), 4);
    // A mode outside the two known ones is refused, and reading it gives 0.
    EXPECT_FALSE(GameScene::insertBestPoint(static_cast<GameMode>(2), 9));
    EXPECT_EQ(GameScene::getBestPoint(static_cast<GameMode>(2), 1), 0);
}

TEST_F(GameSceneTest, AKillBetweenTheBestScoreWritesLeavesTheRankingWhole) {
    using Ranking = std::vector<int>;
    const auto ranking = [] {
        return Ranking{GameScene::getBestPoint(GameModeNormal, 1), GameScene::getBestPoint(GameModeNormal, 2),
                       GameScene::getBestPoint(GameModeNormal, 3)};
    };
    // Fills the ranks with 98, 97 and 96, so that a score of 99 moves all three and needs three
    // writes.
    for (int rank = 1; rank <= 3; ++rank) GameScene::setBestPoint(GameModeNormal, rank, 99 - rank);
    // The process dies as the k-th of the three writes is made: (98, 97, 96) and a cleared 99 may
    // only leave (98, 97, 96) or (99, 98, 97), never a mix such as (99, 97, 96).
    for (int killedAt = 1; killedAt <= 3; ++killedAt) {
        // The child has its own copy of the memory but works on the same store file, so it can die
        // in the middle of a save while the parent lives on to read the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int writes = 0;
            // The trace line of the k-th store write is the moment of death. _exit ends the
            // process without running destructors or exit handlers, so nothing still held in
            // memory is saved on the way out.
            engine::trace::setSink([&](const std::string& line) {
                if (line.rfind("store ", 0) == 0 && ++writes == killedAt) _exit(0);
            });
            GameScene::insertBestPoint(GameModeNormal, 99);
            // Reached only if fewer writes were made than the round expects; the status of 1 then
            // fails the parent's check, so a kill that did not happen is noticed.
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The parent still has the old values in memory, so without the reload the check would say
        // nothing about the file.
        store_.reload();
        // Whichever write the child dies at, the file still holds the old ranking complete: the
        // three writes reach it together or not at all.
        EXPECT_EQ(ranking(), (Ranking{98, 97, 96})) << "killed at write " << killedAt;
    }
    // The same insertion without a kill must reach the file in full, or the rounds above would
    // also pass if nothing were saved at all.
    GameScene::insertBestPoint(GameModeNormal, 99);
    store_.reload();
    EXPECT_EQ(ranking(), (Ranking{99, 98, 97}));
}

TEST_F(GameSceneTest, AClearSavesItsRankingAndItsPlayCountAsOne) {
    playStage(1);
    // The process dies as the result screen counts the play, after the ranking was written: the
    // file must hold neither, as it would had the process died a moment earlier.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Death comes at the line of the play count, which follows the ranking's own writes in a
        // clear.
        engine::trace::setSink([](const std::string& line) {
            if (line == "store Strokelander_playCount 1") _exit(0);
        });
        stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]});
        // Two seconds are enough for the finish and the wait of one second before the result
        // screen is built.
        wait(2.0);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    store_.reload();
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 1), 0);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 0);

    // The child's stroke changed only the child's copy, so the parent still has the untouched
    // stage and can clear it itself, this time to the end.
    stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]});
    wait(2.0);
    store_.reload();
    EXPECT_EQ(GameScene::getBestPoint(GameModeNormal, 1), 1);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 1);
}

TEST_F(GameSceneTest, ThePauseButtonPausesEverythingUnderTheOverlay) {
    playStage(1);
    stroke({kTriangle[0], kTriangle[1]});
    trace_.clear();
    pressHud(0);
    // Effects are paused before the button's own sound is played, so that sound is not paused with
    // the rest.
    expectInOrder({"effect pause-all", "effect play SE_Enter.mp3", "host onSceneEnter 4", "music pause"});
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getLocalZOrder(), 303);
    EXPECT_EQ(overlay()->getDelegate(), game());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(hud()->isEnabled());
    // The board's touches and the buttons are switched off separately, besides the director's
    // pause; coming back has to undo all three.
    EXPECT_FALSE(board()->getInputLayer()->isTouchEnabled());

    // Asking again repeats the pausing but shows one overlay only.
    game()->pauseGame();
    EXPECT_EQ(childrenWithTag(GameScene::kTagPauseLayer), 1u);
    // The count includes the first pause, so the second call has reported once more without adding
    // an overlay.
    EXPECT_EQ(count("host onSceneEnter 4"), 2u);
}

TEST_F(GameSceneTest, TheOverlayIsLaidOutOnTheWindowAndSwallowsEveryOtherTouch) {
    playStage(1);
    pressHud(0);
    const engine::Node* upper = overlay()->getChildByTag(PauseLayer::kTagUpperMenu);
    const engine::Node* lower = overlay()->getChildByTag(PauseLayer::kTagLowerMenu);
    EXPECT_EQ(upper->getPosition(), Vec2(160, 640 * 0.3f));
    EXPECT_EQ(upper->getChildByTag(PauseLayer::kTagBackToGame)->getPosition(), Vec2(-47.5f, 0));
    EXPECT_EQ(upper->getChildByTag(PauseLayer::kTagBackToTitle)->getPosition(), Vec2(47.5f, 0));
    EXPECT_EQ(lower->getPosition(), Vec2(160, 640 * 0.3f - 25 - 10));
    EXPECT_EQ(overlay()->getChildByTag(PauseLayer::kTagVeil)->getContentSize(), engine::Size(320, 640));

    // Even with the board and the buttons beneath switched on, nothing reaches them.
    director()->resume();
    // Switching the layers beneath back on takes away their own locks, so that it is the overlay
    // alone that keeps the touches from them.
    hud()->setEnabled(true);
    board()->getInputLayer()->setTouchEnabled(true);
    // Drops the lines of the pause above, which hold the very host and effect lines that must not
    // appear below.
    trace_.clear();
    pressHud(1);
    pressHud(0);
    stroke({kTriangle[0], kTriangle[1]});
    EXPECT_FALSE(board()->isStrokeStarted());
    EXPECT_TRUE(trace_.withPrefix("host ").empty());
    EXPECT_TRUE(trace_.withPrefix("effect ").empty());
}

TEST_F(GameSceneTest, BackToTheGameResumesWithTheStrokeKept) {
    playStage(1);
    stroke({kTriangle[0], kTriangle[1]});
    pressHud(0);
    trace_.clear();
    pressOverlay(PauseLayer::kTagBackToGame);
    expectInOrder({"host onSceneEnter 0", "effect play SE_Enter.mp3", "music resume"});
    EXPECT_EQ(count("effect resume-all"), 0u);   // effects paused by the button stay paused
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(hud()->isEnabled());
    EXPECT_EQ(board()->getTracedSegmentCount(), 1u);
    EXPECT_EQ(board()->getCurrentPoint(), 1);
    // The stroke can go on from point 2, where it stood before the pause.
    stroke({kTriangle[1], kTriangle[2]});
    EXPECT_EQ(board()->getCurrentPoint(), 2);
}

TEST_F(GameSceneTest, BackToTheTitleSavesNothing) {
    playStage(1);
    // Two of the three segments are traced, so there is progress that could wrongly be saved on
    // the way out.
    stroke({kTriangle[0], kTriangle[1], kTriangle[2]});
    pressHud(0);
    trace_.clear();
    pressOverlay(PauseLayer::kTagBackToTitle);
    expectInOrder({"host onSceneEnter 1", "effect play SE_Enter.mp3", "scene TitleLayer",
                   "host showOptionalAdRank"});
    EXPECT_TRUE(game()->getIsGameOver());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(overlay(), nullptr);
    // The game scene is still there right after the tap, as the checks above use it; a second
    // later the change to the title is over and game() gives null.
    wait(1.0);
    EXPECT_EQ(game(), nullptr);
    EXPECT_TRUE(trace_.withPrefix("store ").empty());
    EXPECT_EQ(count("host rankingReportScore 1 1"), 0u);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<TitleLayer*>(director()->getRunningScene()->getChildren().at(0)), nullptr);
}

TEST_F(GameSceneTest, MoreAppsOpensThePageAndLeavesTheOverlayUp) {
    playStage(1);
    pressHud(0);
    trace_.clear();
    pressOverlay(PauseLayer::kTagMoreApps);
    pressOverlay(PauseLayer::kTagMoreApps);
    // The trace writes the address in quotes, so the expected line is built with the same quoting
    // helper.
    const std::string page = "host launchWebView " + engine::trace::quoted(kMakerAppInfoPageUrl);
    EXPECT_EQ(count(page), 2u);
    EXPECT_EQ(count("host reportFlurryWithEvent \"P_QUORIN_APPS\""), 2u);
    EXPECT_EQ(count("effect play SE_Enter.mp3"), 2u);
    // Opening the page is no change of scene, so no entering is reported, and the second tap works
    // like the first.
    EXPECT_EQ(trace_.withPrefix("host onSceneEnter").size(), 0u);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(director()->isPaused());
}

// The whole way from the last segment to the result screen, on the clock.
TEST_F(GameSceneTest, TheResultSheetsComeAsSoonAsTheStageIsCompleteSoThatTheyDecodeDuringTheWait) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    playStage(1);
    // The result's sheets as the game ships them.
    engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
    // The paths change only after the stage has been opened, since the stage itself comes from the
    // fixture's own resources.
    engine::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    EXPECT_FALSE(frames->isSheetLoaded("ending_effect_1.plist"));
    stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]});
    // A tenth of a second is past the finish at 0.02 s but well before the result screen, which
    // comes a second after it.
    wait(0.1);
    EXPECT_TRUE(frames->isSheetLoaded("ending_effect_1.plist"));
    EXPECT_TRUE(frames->isSheetLoaded("ending_effect_2.plist"));
    EXPECT_FALSE(frames->isSheetLoaded("ending_effect_3.plist")) << "the game-clear sheets are for stage 100";
    EXPECT_TRUE(GameScene::sharedGameScene()) << "the result screen is not built yet";
}

TEST_F(GameSceneTest, FromTheLastSegmentToTheResultScreen) {
    playStage(1);
    std::vector<std::pair<unsigned, std::string>> timeline;
    // Puts the number of the current frame beside each line, so that both the order and the exact
    // time of an effect can be checked.
    engine::trace::setSink([&](const std::string& line) { timeline.emplace_back(director()->getTotalFrames(), line); });
    stroke({kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]});
    // The frame count once the last segment is traced; the frame numbers below are counted from
    // here.
    const unsigned last = director()->getTotalFrames();
    // Nothing of the scene answers from here on.
    pressHud(0);
    // What these presses must not cause is checked at the end, where the pause report and the
    // button sounds are looked for.
    pressHud(1);
    pressHud(2);
    wait(2.0);
    // The sink holds references to local variables of this test and must be gone before they are.
    engine::trace::setSink({});

    // Gives the frame of the first line with this text, or -1 if it was not written, which equals
    // none of the expected numbers.
    auto frameOf = [&](const std::string& line) -> long {
        for (const auto& [frame, text] : timeline) {
            if (text == line) return static_cast<long>(frame - last);
        }
        return -1;
    };
    EXPECT_EQ(frameOf("store Stage_number_unlock 2"), 2);   // 0.02 s: the second frame
    EXPECT_EQ(frameOf("music stop"), 2);
    // At 60 frames a second the wait of one second is 60 frames, and 2 + 60 = 62. The saving, the
    // host reports and the building of the result screen fall in that same frame.
    EXPECT_EQ(frameOf("host rankingReportScore 1 1"), 62);   // 1.0 s later
    EXPECT_EQ(frameOf("effect stop-all"), 62);
    EXPECT_EQ(frameOf("store Strokelander_BestScore_Point_1 1"), 62);
    EXPECT_EQ(frameOf("store Strokelander_playCount 1"), 62);
    EXPECT_EQ(frameOf("host reportFlurryWithGameCount 1"), 62);
    EXPECT_EQ(frameOf("host showOptionalAd 1"), 62);
    EXPECT_EQ(frameOf("scene ClearLayer"), 62);
    // The new scene is entered one frame after it was asked for.
    EXPECT_EQ(frameOf("host onSceneEnter 2"), 63);
    EXPECT_EQ(frameOf("music play BGM_Result.mp3"), 62 + 18);   // 0.3 s after the fade was asked for

    std::vector<std::string> order;
    for (const auto& entry : timeline) order.push_back(entry.second);
    const std::vector<std::string> expected = {
        "effect play SE_Kira.mp3", "store Stage_number_unlock 2", "music stop",
        "effect stop-all", "host rankingReportScore 1 1", "store Strokelander_BestScore_Point_1 1",
        "store Strokelander_playCount 1", "host reportFlurryWithGameCount 1", "host showOptionalAd 1",
        "scene ClearLayer", "host onSceneEnter 2", "music play BGM_Result.mp3",
    };
    size_t at = 0;
    // The position stays on the line just found, which is enough because the expected lines all
    // differ. If one is missing, the search runs to the end and the later ones fail too, so the
    // first message is the one to read.
    for (const std::string& line : expected) {
        while (at < order.size() && order[at] != line) ++at;
        EXPECT_LT(at, order.size()) << "missing or out of order: " << line;
    }
    for (const auto& [frame, text] : timeline) {
        // These are the lines that the three presses made during the wait would have left: the
        // pause report, the sound of undo and reset, and the sound of the pause button.
        EXPECT_NE(text, "host onSceneEnter 4");
        EXPECT_NE(text, "effect play SE_Back.mp3");
        EXPECT_NE(text, "effect play SE_Enter.mp3");
    }
    // The order check would let a second start of the music pass, so it is counted here.
    EXPECT_EQ(std::count(order.begin(), order.end(), "music play BGM_Result.mp3"), 1);
}

}  // namespace
