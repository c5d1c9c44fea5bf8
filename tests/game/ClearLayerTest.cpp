/*
 * Puts the stage-result screen in a simulated window and checks the nodes it builds, the lines it
 * leaves in the trace and its answers to taps, keys and passing time. buildResult makes a bare
 * layer and keeps the lines its building writes, while showResult runs it as a scene and clears
 * the trace afterwards, so that a test sees what its own input causes. Buttons and animation
 * frames are recognised by comparing sprite frames with the sprite frame cache. Tests that go
 * through several windows or stages set the engine up anew for each round, since the window
 * decides the layout.
 */
#include <gtest/gtest.h>

#include "ClearLayer.h"
#include "GameScene.h"
#include "PrivateUserDefault.h"
#include "Utils/GameViewHelper.h"
#include "engine/event/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

// frameOf tries these names first. A button image that is not listed here comes back as "?", and
// then neither itemFrames nor button can recognise it.
const char* const kButtonFrames[] = {"ending_btn_moreapps.png", "ending_btn_selectback.png",
                                     "ending_btn_title.png", "ending_btn_nextstage.png"};

// Taps and keys need a layer in the running scene, which showResult gives; buildResult is enough
// for reading positions, tags and the trace of the building itself.
class ClearLayerTest : public test_support::GameFixture {
protected:
    // The result of a stage, built while its game scene is alive, as the game scene does.
    ClearLayer* buildResult(int stage, GameMode mode = GameModeNormal) {
        // The trace is cleared between opening the stage and building the result. The play-count
        // and sheet tests compare whole lists, so lines from the stage would break them.
        openStage(stage, mode);
        trace_.clear();
        return ClearLayer::createWithResult(mode, stage);
    }
    // The result screen of a stage, running on its own (no fade), so that its buttons answer.
    ClearLayer* showResult(int stage, GameMode mode = GameModeNormal) {
        openStage(stage, mode);
        // One frame runs before the running scene is asked for, so that the replacement has taken
        // place and the layer can be found in it by its tag.
        director()->replaceScene(ClearLayer::sceneWithResult(mode, stage));
        frames(1);
        // Cleared after the frame, unlike in buildResult: lines from building and entering the
        // screen are dropped here.
        trace_.clear();
        return static_cast<ClearLayer*>(director()->getRunningScene()->getChildByTag(1));
    }
    // Tells which image a node shows by looking for the known name whose cached frame equals the
    // sprite's. A null node or one that is no sprite gives an empty string, a sprite with an
    // unknown frame gives "?", so a failed comparison tells the two apart.
    static std::string frameOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite) return "";
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (const char* name : kButtonFrames) {
            if (cache->getSpriteFrameByName(name) == sprite->getSpriteFrame()) return name;
        }
        for (const char* kind : {"stageclear", "gameclear"}) {
            // Thirteen is the length of the longer animation, gameclear; stageclear has twelve
            // frames.
            for (int i = 1; i <= 13; ++i) {
                const std::string name = std::string("ending_effect_") + kind + "_" + std::to_string(i) + ".png";
                if (cache->getSpriteFrameByName(name) == sprite->getSpriteFrame()) return name;
            }
        }
        return "?";
    }
    // Names come in child order, as the positions of itemPositions do, so equal indexes in the two
    // lists mean the same button. The cast is unchecked: every child of the menu must be a sprite
    // item.
    static std::vector<std::string> itemFrames(const engine::Node* menu) {
        std::vector<std::string> names;
        for (const engine::Node* item : menu->getChildren()) {
            names.push_back(frameOf(static_cast<const engine::MenuItemSprite*>(item)->getNormalImage()));
        }
        return names;
    }
    // These are positions relative to the menu, not to the window; a single centred button
    // therefore stands at (0, 0).
    static std::vector<Vec2> itemPositions(const engine::Node* menu) {
        std::vector<Vec2> positions;
        for (const engine::Node* item : menu->getChildren()) positions.push_back(item->getPosition());
        return positions;
    }
    // The trace without log lines: what the screen did, not what it said.
    std::vector<std::string> actions() const {
        std::vector<std::string> lines;
        for (const std::string& line : trace_.lines()) {
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the line begins with "log ".
            if (line.rfind("log ", 0) != 0) lines.push_back(line);
        }
        return lines;
    }
    // Looks through both menus because a button changes menu with the orientation: more-apps is in
    // the second one upright and in the first one sideways. Gives null if neither menu holds the
    // image, as for the next-stage button after stage 100. Both menus must exist.
    engine::Node* button(const ClearLayer* layer, const char* frame) const {
        for (int menuTag : {ClearLayer::kTagFirstMenu, ClearLayer::kTagSecondMenu}) {
            for (engine::Node* item : layer->getChildByTag(menuTag)->getChildren()) {
                if (frameOf(static_cast<engine::MenuItemSprite*>(item)->getNormalImage()) == frame) return item;
            }
        }
        return nullptr;
    }
};

TEST_F(ClearLayerTest, TheButtonsAreLaidOutByOrientationAndStage) {
    const std::string more = "ending_btn_moreapps.png", select = "ending_btn_selectback.png",
                      title = "ending_btn_title.png", next = "ending_btn_nextstage.png";
    // Widths are 50 for more, 60 for select, 70 for title and 80 for next, with gaps of 10.
    // Upright, select and next make a row of 150, so they stand at -75 + 30 = -45 and -75 + 70 +
    // 40 = 35. Sideways the whole row is 290 wide and starts at 240 - 145 = 95: the first menu,
    // 120 wide, is centred at 155 and the second, 160 wide from 225, at 305. Without next the row
    // is 200 wide and starts at 140, which gives 200 and 305.
    const struct {
        engine::Size frame;
        int stage;
        std::vector<std::string> first, second;
        Vec2 firstAt, secondAt;
        std::vector<Vec2> firstItems, secondItems;
    } cases[] = {
        {{640, 1280}, 99, {select, next}, {title, more}, {160, 260}, {160, 215},
         {{-45, 0}, {35, 0}}, {{-30, 0}, {40, 0}}},
        {{640, 1280}, 100, {select}, {title, more}, {160, 260}, {160, 215}, {{0, 0}}, {{-30, 0}, {40, 0}}},
        // Sideways one row of 50, 60, 70 and 80 points, 10 apart, centred on the window's middle;
        // without a next stage the row closes up round the middle again.
        {{960, 640}, 99, {more, select}, {title, next}, {155, 80}, {305, 80},
         {{-35, 0}, {30, 0}}, {{-45, 0}, {40, 0}}},
        {{960, 640}, 100, {more, select}, {title}, {200, 80}, {305, 80}, {{-35, 0}, {30, 0}}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        // The layout follows the window size, so each case needs an engine built for its own
        // frame; the reset at the end of the round clears the way for the next.
        setUpEngine(c.frame);
        ClearLayer* layer = buildResult(c.stage);
        SCOPED_TRACE(std::to_string(c.frame.width) + " stage " + std::to_string(c.stage));
        const engine::Node* first = layer->getChildByTag(ClearLayer::kTagFirstMenu);
        const engine::Node* second = layer->getChildByTag(ClearLayer::kTagSecondMenu);
        EXPECT_EQ(first->getLocalZOrder(), 25);
        EXPECT_EQ(second->getLocalZOrder(), 24);
        EXPECT_EQ(itemFrames(first), c.first);
        EXPECT_EQ(itemFrames(second), c.second);
        EXPECT_EQ(first->getPosition(), c.firstAt);
        EXPECT_EQ(second->getPosition(), c.secondAt);
        EXPECT_EQ(itemPositions(first), c.firstItems);
        EXPECT_EQ(itemPositions(second), c.secondItems);
        EXPECT_NE(button(layer, more.c_str()), nullptr);
        EXPECT_EQ(button(layer, more.c_str())->getTag(), ClearLayer::kTagMoreAppsButton);
        EXPECT_EQ(button(layer, select.c_str())->getTag(), ClearLayer::kTagSelectButton);
        // Both panels exist from the start but stay hidden until something shows them.
        EXPECT_FALSE(layer->getChildByTag(ClearLayer::kTagDetailPanel)->isVisible());
        EXPECT_FALSE(layer->getChildByTag(ClearLayer::kTagSmallPanel)->isVisible());
        const engine::Size window = director()->getWinSize();
        EXPECT_EQ(layer->getChildByTag(ClearLayer::kTagEffectSprite)->getPosition(),
                  Vec2(window.width / 2, window.height / 2));
        engine::Director::reset();
    }
}

TEST_F(ClearLayerTest, TheBackgroundCoversTheWindow) {
    ClearLayer* layer = buildResult(1);
    const engine::Node* background = layer->getChildByTag(ClearLayer::kTagBackground);
    // This is the middle of a window of 320 x 640 points.
    EXPECT_EQ(background->getPosition(), Vec2(160, 320));
    // The rate is the one kept since its first use in the process.
    const Vec2 rate = GameViewHelper::getBGScaleRate();
    EXPECT_FLOAT_EQ(background->getScaleX(), rate.x);
    EXPECT_FLOAT_EQ(background->getScaleY(), rate.y);
    EXPECT_TRUE(layer->getIsPortrait());
    EXPECT_EQ(layer->getScorePoint(), 1);
    // Both getters give null on a freshly built result, so their callers must allow for it.
    EXPECT_EQ(layer->getScoreLabel(), nullptr);
    EXPECT_EQ(layer->getNewRecord(), nullptr);
}

// Sheets are read from the log in the order they were asked for. Stage 99 stands for the ordinary
// stages and 100 for the one with sheets of its own.
TEST_F(ClearLayerTest, TheSheetsDependOnTheStage) {
    auto sheetsAsked = [this] {
        std::vector<std::string> sheets;
        for (const std::string& line : trace_.withPrefix("log sprite-sheet")) {
            for (const char* sheet : {"ending_effect_1.plist", "ending_effect_2.plist", "ending_effect_3.plist",
                                      "ending_effect.plist"}) {
                // With a space on either side the name must stand as a whole word, so a longer
                // name that merely contains it does not count.
                if (line.find(std::string(" ") + sheet + " ") != std::string::npos) sheets.push_back(sheet);
            }
        }
        return sheets;
    };
    buildResult(99);
    EXPECT_EQ(sheetsAsked(), (std::vector<std::string>{"ending_effect_1.plist", "ending_effect_2.plist"}));
    engine::Director::reset();
    setUpEngine(engine::Size(640, 1280));
    buildResult(100);
    EXPECT_EQ(sheetsAsked(), (std::vector<std::string>{"ending_effect_3.plist", "ending_effect.plist"}));
}

// Frame i is due from 0.1 + 0.2 * (i - 1) seconds and lasts 0.2 s; the third, for example, from
// 0.5 to 0.7.
TEST_F(ClearLayerTest, TheClearAnimationStartsAfterATenthAndShowsEachFrameForAFifth) {
    const struct { int stage; const char* kind; int frames; } cases[] = {
        {1, "stageclear", 12}, {100, "gameclear", 13},
    };
    for (const auto& c : cases) {
        setUpEngine(engine::Size(640, 1280));
        ClearLayer* layer = showResult(c.stage);
        const engine::Node* effect = layer->getChildByTag(ClearLayer::kTagEffectSprite);
        auto expected = [&](int i) { return std::string("ending_effect_") + c.kind + "_" + std::to_string(i) + ".png"; };
        double now = 0;
        // Takes a time counted from when the screen was shown and waits only for what is left of
        // it: 0.05 and then 0.15 waits 0.05 and then 0.1. The times asked for must therefore not
        // go down.
        auto at = [&](double t) {
            wait(t - now);
            now = t;
            return frameOf(effect);
        };
        // Until the animation starts the sprite shows the first stageclear frame, for stage 100
        // too, which is why expected() is not used here.
        EXPECT_EQ(at(0.05), "ending_effect_stageclear_1.png");
        for (int i = 1; i <= c.frames; ++i) {
            // Two looks inside each fifth, 0.05 s from either end, show that the frame comes on
            // time and stays; the third is checked at 0.55 and 0.65. The margin keeps the rounding
            // to whole frames from mattering.
            EXPECT_EQ(at(0.1 + 0.2 * (i - 1) + 0.05), expected(i)) << c.stage;
            EXPECT_EQ(at(0.1 + 0.2 * (i - 1) + 0.15), expected(i)) << c.stage;
        }
        // Thirteen frames are over at 0.1 + 2.6 = 2.7 s, so at 6 s this shows that the animation
        // neither repeats nor clears its last picture.
        EXPECT_EQ(at(6.0), expected(c.frames));
        engine::Director::reset();
    }
}

// Building the result is what counts the play, even if it is never shown. Both host calls get the
// count after the increase, 5, not the stored 4.
TEST_F(ClearLayerTest, EachResultCountsOnePlayAndHandsTheCountOverTwice) {
    PrivateUserDefault::setPlayCount(4);
    buildResult(3);
    EXPECT_EQ(trace_.withPrefix("host "),
              (std::vector<std::string>{"host reportFlurryWithGameCount 5", "host showOptionalAd 5"}));
    EXPECT_EQ(count("store Strokelander_playCount 5"), 1u);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 5);
}

TEST_F(ClearLayerTest, TheResultMusicWaitsForTheFade) {
    openStage(1);
    director()->replaceScene(engine::TransitionFade::create(0.3f, ClearLayer::sceneWithResult(GameModeNormal, 1)));
    frames(1);
    // Entering is reported on the first frame of the fade, while the music has to wait for its
    // end.
    EXPECT_EQ(count("host onSceneEnter 2"), 1u);
    // With the frame before it this is about 0.27 s, still inside the fade of 0.3 s; the further
    // 0.1 s goes past its end.
    wait(0.25);
    EXPECT_EQ(count("music play BGM_Result.mp3"), 0u);
    wait(0.1);
    EXPECT_EQ(count("music play BGM_Result.mp3"), 1u);
}

TEST_F(ClearLayerTest, TheBackKeyAsksForTheExitAd) {
    ClearLayer* layer = showResult(1);
    // Neither the press of the back key nor the release of another key may do anything; the
    // release of the back key is what counts.
    events()->dispatchKey(engine::KeyCode::BACK, true);
    events()->dispatchKey(engine::KeyCode::MENU, false);
    EXPECT_TRUE(trace_.withPrefix("host ").empty());
    events()->dispatchKey(engine::KeyCode::BACK, false);
    EXPECT_EQ(trace_.withPrefix("host "), std::vector<std::string>{"host showExitAd"});
    frames(1);
    // Asking for the ad does not leave the screen.
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(1), layer);
}

// The engine hears keys only for nodes on the screen and forgets a node's listeners when it is
// destroyed, so a listener left behind shows only on a result screen that outlives its exit: held
// here, then shown again, it must answer the back key no more.
TEST_F(ClearLayerTest, LeavingTheScreenTakesAwayItsBackKey) {
    const engine::RefPtr<ClearLayer> left(showResult(1));
    tapNode(menuItem(left->getChildByTag(ClearLayer::kTagSecondMenu), 0));   // the title
    wait(0.8);
    frames(1);
    // The layer must be out of its old scene before it is added to a new one, so a failure here
    // ends the test.
    ASSERT_EQ(left->getParent(), nullptr);

    engine::Scene* again = engine::Scene::create();
    again->addChild(left.get());
    director()->replaceScene(again);
    frames(1);
    // Drops what leaving and coming back wrote, so that a host line found below can only come from
    // the key.
    trace_.clear();
    events()->dispatchKey(engine::KeyCode::BACK, true);
    events()->dispatchKey(engine::KeyCode::BACK, false);
    EXPECT_TRUE(trace_.withPrefix("host ").empty());
}

TEST_F(ClearLayerTest, TheNextStageIsAlwaysPlayedInTheNormalMode) {
    ClearLayer* layer = showResult(4, GameModePremium);
    // The screen keeps the mode of the stage just played; only the stage started from it, 4 + 1 =
    // 5, goes back to normal.
    EXPECT_EQ(layer->getGameMode(), GameModePremium);
    tapNode(button(layer, "ending_btn_nextstage.png"));
    const std::vector<std::string> lines = actions();
    // The first four actions alone are compared, as the new stage may add lines after them. At
    // least four must be there, or the range taken below would run past the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"music stop", "effect play SE_Enter.mp3",
                                        "host reportFlurryWithEvent \"E_RETRY_BUTTON\"", "scene GameScene"}));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->getGameMode(), GameModeNormal);
    EXPECT_EQ(game()->getStageNumber(), 5);
}

TEST_F(ClearLayerTest, TitleSelectAndMoreAppsButtons) {
    ClearLayer* layer = showResult(2);
    tapNode(button(layer, "ending_btn_moreapps.png"));
    // The second tap must give the same three lines again: the button is not used up, and the
    // screen stays.
    tapNode(button(layer, "ending_btn_moreapps.png"));
    EXPECT_EQ(actions(), (std::vector<std::string>{
        "effect play SE_Enter.mp3", "host showWallAd", "host reportFlurryWithEvent \"E_RECOMMEND_BUTTON\"",
        "effect play SE_Enter.mp3", "host showWallAd", "host reportFlurryWithEvent \"E_RECOMMEND_BUTTON\"",
    }));

    trace_.clear();
    tapNode(button(layer, "ending_btn_title.png"));
    const std::vector<std::string> title = {"music stop", "effect play SE_Enter.mp3",
                                            "host reportFlurryWithEvent \"E_TITLE_BUTTON\"",
                                            "host showOptionalAdRank", "scene TitleLayer"};
    EXPECT_EQ(actions(), title);

    // The title button has left the screen, so the select button gets a fresh engine and a fresh
    // layer; the old pointer must not be used past this point.
    setUpEngine(engine::Size(640, 1280));
    layer = showResult(2);
    tapNode(button(layer, "ending_btn_selectback.png"));
    // Unlike the title and next-stage buttons, select neither stops the music nor reports to the
    // host.
    EXPECT_EQ(actions(), (std::vector<std::string>{"effect play SE_Enter.mp3", "scene SelectStageLayer"}));
}

}  // namespace
