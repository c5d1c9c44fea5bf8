/*
 * Drives the stage select screen by touches and checks its pages, locks, arrows, layout and the
 * scenes it leads to. A test opens the screen through the fixture, which stores an unlock count if
 * one is asked for, runs the scene and clears the trace, so later request lists hold just what the
 * test caused. Buttons are found by tag: a row tag under the sliding strip, then the stage number
 * within the row. A slide takes 0.3 seconds and the arrows rest during it, so tests step frames
 * between arrow taps. Expected positions are worked out in window points for upright and sideways
 * phones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScene.h"
#include "PrivateUserDefault.h"
#include "SelectStageLayer.h"
#include "TitleLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Menu.h"
#include "support/FrontScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The positions are sums of scaled floats, so they are compared within a thousandth of a point.
void expectAt(const engine::Node* node, engine::Vec2 expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
}

class SelectStageLayerTest : public test_support::FrontScreenFixture {
protected:
    // The stored count has to be written before the scene is made, because the layer reads it
    // while it is built. Zero leaves the store as it is, so a second call without an argument sees
    // what the test wrote in between.
    SelectStageLayer* open(int storedUnlock = 0) {
        if (storedUnlock != 0) {
            engine::KeyValueStore::getInstance()->setIntegerForKey("Stage_number_unlock", storedUnlock);
        }
        director()->runWithScene(SelectStageLayer::scene());
        frames(1);
        select_ = runningLayer<SelectStageLayer>();
        trace_.clear();
        return select_;
    }
    engine::Node* strip() const { return select_->getChildByTag(SelectStageLayer::kStripTag); }
    // The row tags step by five for each page in both layouts. A sideways page fills two of its
    // five tags, and the lookup gives null for the others.
    engine::Node* rowMenu(int page, int row) const {
        return strip()->getChildByTag(SelectStageLayer::kFirstRowMenuTag + 5 * page + row);
    }
    engine::MenuItemSprite* stage(int n) const {
        engine::Node* row = strip()->getChildByTag(select_->rowMenuTagOfStage(n));
        // Null when no row has that stage. The row is asked for by the layer's own rule, so this
        // works however many buttons a row holds.
        return row ? dynamic_cast<engine::MenuItemSprite*>(row->getChildByTag(n)) : nullptr;
    }
    engine::Menu* arrow(int menuTag) const {
        return dynamic_cast<engine::Menu*>(select_->getChildByTag(menuTag));
    }
    // Whether the left and right arrows are shown and take touches.
    std::pair<bool, bool> arrowsUsable() const {
        // Both have to hold: during a slide an arrow can be visible and still take no touch, and
        // that counts as not usable.
        const auto usable = [this](int tag) { return arrow(tag)->isVisible() && arrow(tag)->isEnabled(); };
        return {usable(SelectStageLayer::kLeftArrowMenuTag), usable(SelectStageLayer::kRightArrowMenuTag)};
    }
    engine::Node* backItem() const {
        return select_->getChildByTag(SelectStageLayer::kBackMenuTag)->getChildByTag(SelectStageLayer::kBackItemTag);
    }
    // A node's bounding box on the screen, with the strip at its first page.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        // The box is in the coordinates of the node's parent, so its two corners go through the
        // parent. This takes in the scale and place of every node above, which the node's own
        // position would not.
        const engine::Vec2 low = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
        const engine::Vec2 high = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    void tapArrow(int menuTag) { tapNode(arrow(menuTag)->getChildren().front()); }
    // Counts pages to the right from the page in view, not from the first. Each tap needs the wait
    // after it, as a tap during a slide is ignored.
    void slideTo(int page) {
        for (int p = 0; p < page; ++p) {
            tapArrow(SelectStageLayer::kRightArrowMenuTag);
            wait(SelectStageLayer::kSlideDuration);
        }
    }

    // Belongs to the running scene, not to the fixture. It is stale once another scene takes over,
    // so each call of open() sets it again.
    SelectStageLayer* select_ = nullptr;
};

TEST_F(SelectStageLayerTest, FivePagesOfFiveRowsOfFourAndOnlyStageOneOnAFirstRun) {
    open();
    EXPECT_EQ(select_->getPageCount(), 5);
    EXPECT_EQ(select_->getUnlockStage(), 1);
    EXPECT_EQ(select_->getGameMode(), GameModeNormal);
    for (int page = 0; page < 5; ++page) {
        for (int row = 0; row < 5; ++row) {
            engine::Node* menu = rowMenu(page, row);
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->getChildrenCount(), 4u);
            for (int k = 0; k < 4; ++k) {
                // Tags run on across rows and pages. The third button of the second row on the
                // second page is 20 * 1 + 4 * 1 + 2 + 1 = 27.
                EXPECT_EQ(menu->getChildren()[static_cast<size_t>(k)]->getTag(), 20 * page + 4 * row + k + 1);
            }
        }
    }
    EXPECT_TRUE(stage(1)->isEnabled());
    for (int n = 2; n <= 100; ++n) {
        ASSERT_FALSE(stage(n)->isEnabled()) << n;
        EXPECT_TRUE(stage(n)->getDisabledImage()->isVisible()) << n;   // the lock face
    }
    // A locked stage makes no request at all: no sound and no scene.
    tapNode(stage(2));
    EXPECT_TRUE(requests().empty());
}

TEST_F(SelectStageLayerTest, StagesUpToTheStoredUnlockCountAreEnabled) {
    // Pairs of the stored count and the last stage enabled. The stored value is held between 1 and
    // 100, so 150 opens all hundred stages and -3 still leaves the first one open.
    const std::pair<int, int> cases[] = {{21, 21}, {99, 99}, {100, 100}, {150, 100}, {-3, 1}};
    for (const auto& [stored, lastEnabled] : cases) {
        SCOPED_TRACE(stored);
        open(stored);
        for (int n = 1; n <= 100; ++n) ASSERT_EQ(stage(n)->isEnabled(), n <= lastEnabled) << n;
    }
}

TEST_F(SelectStageLayerTest, UnlockCountIsReadWhenTheLayerIsBuilt) {
    open(21);
    // The write comes after the layer is built and changes nothing on it: stage 22 stays locked
    // until the screen is opened again.
    engine::KeyValueStore::getInstance()->setIntegerForKey("Stage_number_unlock", 50);
    EXPECT_EQ(select_->getUnlockStage(), 21);
    EXPECT_FALSE(stage(22)->isEnabled());
    open();
    EXPECT_EQ(select_->getUnlockStage(), 50);
    EXPECT_TRUE(stage(50)->isEnabled());
}

TEST_F(SelectStageLayerTest, ArrowsFollowThePageAndRestDuringTheEasedSlide) {
    open();
    // On the first page there is nothing to the left, so the right arrow alone can be used.
    EXPECT_EQ(arrowsUsable(), std::make_pair(false, true));

    tapArrow(SelectStageLayer::kRightArrowMenuTag);
    EXPECT_EQ(requests(), (Lines{"effect play SE_Enter.mp3"}));
    EXPECT_FALSE(arrow(SelectStageLayer::kLeftArrowMenuTag)->isEnabled());
    EXPECT_FALSE(arrow(SelectStageLayer::kRightArrowMenuTag)->isEnabled());
    EXPECT_TRUE(arrow(SelectStageLayer::kRightArrowMenuTag)->isVisible());
    // The slide is checked in 9, 8 and 1 frames, 18 in all or 0.3 seconds. The arrows must still
    // rest on frame 17 and be back on frame 18, with the strip exactly one page along.
    frames(9);   // half the time, well past half the way: the slide eases out
    EXPECT_LT(strip()->getPositionX(), -0.75f * 320);
    tapArrow(SelectStageLayer::kRightArrowMenuTag);   // ignored while sliding
    frames(8);
    EXPECT_EQ(arrowsUsable(), std::make_pair(false, false));
    frames(1);   // 0.3 s
    EXPECT_FLOAT_EQ(strip()->getPositionX(), -320.0f);
    EXPECT_EQ(arrowsUsable(), std::make_pair(true, true));

    // The strip already stands at the second page, so three more slides reach the fifth and last
    // one, four widths to the left.
    slideTo(3);
    EXPECT_FLOAT_EQ(strip()->getPositionX(), -4 * 320.0f);
    EXPECT_EQ(arrowsUsable(), std::make_pair(true, false));

    tapArrow(SelectStageLayer::kLeftArrowMenuTag);
    wait(SelectStageLayer::kSlideDuration);
    EXPECT_FLOAT_EQ(strip()->getPositionX(), -3 * 320.0f);
    EXPECT_EQ(arrowsUsable(), std::make_pair(true, true));
}

TEST_F(SelectStageLayerTest, AStageTouchedWhileThePagesSlideStartsAtOnce) {
    open(40);
    // The second page has to be coming in for stage 21, its first button, to be under the finger.
    // Just the arrows are blocked during a slide, the stage buttons are not.
    tapArrow(SelectStageLayer::kRightArrowMenuTag);
    frames(9);   // mid-slide: the arrows rest, the second page is most of the way in
    trace_.clear();
    tapNode(stage(21));
    EXPECT_EQ(requests(), (Lines{"effect play SE_Enter.mp3", "scene GameScene"}));
    ASSERT_NE(GameScene::sharedGameScene(), nullptr);
    EXPECT_EQ(GameScene::sharedGameScene()->getStageNumber(), 21);
}

TEST_F(SelectStageLayerTest, TouchingAStageStartsItInTheNormalMode) {
    open(40);
    // Stage 37 is on the second page, as (37 - 1) / 20 is 1, so one slide brings it into view.
    slideTo(1);
    trace_.clear();
    tapNode(stage(37));
    EXPECT_EQ(requests(), (Lines{"effect play SE_Enter.mp3", "scene GameScene"}));
    ASSERT_NE(GameScene::sharedGameScene(), nullptr);
    EXPECT_EQ(GameScene::sharedGameScene()->getStageNumber(), 37);
    EXPECT_EQ(GameScene::sharedGameScene()->getGameMode(), GameModeNormal);
}

TEST_F(SelectStageLayerTest, EnteringTellsTheHostAndBackReturnsToTheTitle) {
    // Run directly and not through open(), which clears the trace and would lose the requests made
    // on entering.
    director()->runWithScene(SelectStageLayer::scene());
    EXPECT_EQ(count("host onSceneEnter 5"), 1u);
    EXPECT_EQ(count("music play BGM_Title.mp3"), 1u);
    select_ = runningLayer<SelectStageLayer>();
    trace_.clear();
    tapNode(select_->getChildByTag(SelectStageLayer::kBackMenuTag)->getChildByTag(SelectStageLayer::kBackItemTag));
    EXPECT_EQ(requests(), (Lines{"effect play SE_Enter.mp3", "scene TitleLayer"}));
    // The fade to the title lasts 0.8 seconds, and the frame after it makes sure that the title
    // runs on its own.
    wait(0.8);
    frames(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}

TEST_F(SelectStageLayerTest, RowsHangBelowTheTitleAndShortRowsKeepTheLeftEdge) {
    open();
    // 569-point window: the title (200 x 50, stretched by 569 / 480) under the 50-point ad band;
    // buttons 50 x 50 (never stretched), rows 60 apart starting 40 below the title.
    const float th = 50.0f * 569 / 480;
    // The stretched title is about 59.27 points high, which puts its lower edge at about 385.64.
    // The first row is then at 345.64 and the fifth at 105.64.
    const float titleBottom = 569 - 50 - 1.75f * th - th / 2;
    EXPECT_FLOAT_EQ(rowMenu(0, 0)->getPositionY(), titleBottom - 40);
    EXPECT_FLOAT_EQ(rowMenu(0, 4)->getPositionY(), titleBottom - 40 - 4 * 60);
    EXPECT_FLOAT_EQ(rowMenu(2, 0)->getPositionX(), 160 + 2 * 320);
    EXPECT_FLOAT_EQ(stage(1)->getScaleY(), 1.0f);
    engine::Node* back = select_->getChildByTag(SelectStageLayer::kBackMenuTag);
    // Five rows of 60 and the gaps of 15, 10 and 5 come off the title's lower edge, which leaves
    // the back button at about 55.64.
    expectAt(back, {160, titleBottom - 15 - 10 - 5 * 60 - 5});
    // Arrows 20 points beside the title, level with the top band.
    expectAt(arrow(SelectStageLayer::kLeftArrowMenuTag), {160 - 100 - 15 - 20, 569 - th / 2 - 50});
    expectAt(arrow(SelectStageLayer::kRightArrowMenuTag), {160 + 100 + 15 + 20, 569 - th / 2 - 50});

    // 22 stages: the second page holds one row of two, lined up with the full rows on the left.
    for (int tag : {SelectStageLayer::kStripTag, SelectStageLayer::kLeftArrowMenuTag,
                    SelectStageLayer::kRightArrowMenuTag}) {
        // The strip and arrows made by open() go first, so that the lookups by tag below find the
        // ones that the next call builds.
        select_->removeChildByTag(tag);
    }
    select_->showStage(1, 22);
    EXPECT_EQ(select_->getPageCount(), 2);
    ASSERT_NE(rowMenu(1, 0), nullptr);
    EXPECT_EQ(rowMenu(1, 1), nullptr);
    ASSERT_EQ(rowMenu(1, 0)->getChildrenCount(), 2u);
    // Measures the drawn left edge and not the button's centre, in world space, so that buttons of
    // different rows can be compared.
    const auto leftEdge = [this](int n) {
        return stage(n)->getParent()->convertToWorldSpace({stage(n)->getBoundingBox().getMinX(), 0}).x;
    };
    // Stage 21 starts the second page, one window of 320 points to the right, so that width is
    // taken off before the edges are compared.
    EXPECT_FLOAT_EQ(leftEdge(21) - 320, leftEdge(1));
}

class LandscapeSelectStageLayerTest : public SelectStageLayerTest {
protected:
    // Takes the place of the inherited set-up, so the sideways frame is in force before any layer
    // is built.
    void SetUp() override { useFrame(kLandscapePhone); }
};

TEST_F(LandscapeSelectStageLayerTest, PagesAreAWindowWideWithTwoRowsOfTenButtonsThatKeepTheirShape) {
    open();
    ASSERT_EQ(director()->getWinSize(), engine::Size(480, 270));
    EXPECT_EQ(select_->getPageCount(), 5);
    // Rows are centred in a page as wide as the window: half of 480 plus three whole pages is
    // 1680.
    EXPECT_FLOAT_EQ(rowMenu(3, 0)->getPositionX(), 240 + 3 * 480);
    EXPECT_EQ(rowMenu(0, 0)->getChildrenCount(), 10u);
    EXPECT_EQ(rowMenu(0, 1)->getChildrenCount(), 10u);
    EXPECT_EQ(rowMenu(0, 2), nullptr);
    // With ten buttons to a row, the second row starts at stage 11, where an upright page would
    // have it in the third.
    EXPECT_EQ(rowMenu(0, 1)->getChildByTag(11), stage(11));
    // Ten 50-point faces and their gaps are wider than the window: shrunk alike on both axes.
    EXPECT_LT(stage(1)->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(stage(1)->getScaleX(), stage(1)->getScaleY());
    // The title keeps its lettering's shape; the arrows stand 10 points in from the two edges,
    // level with it.
    const engine::Node* title = select_->getChildByTag(SelectStageLayer::kTitleTag);
    EXPECT_FLOAT_EQ(title->getScaleX(), title->getScaleY());
    const engine::Node* left = arrow(SelectStageLayer::kLeftArrowMenuTag)->getChildren().front();
    const engine::Node* right = arrow(SelectStageLayer::kRightArrowMenuTag)->getChildren().front();
    EXPECT_FLOAT_EQ(worldBox(left).getMinX(), 10);
    // Ten points in from the right edge of a 480 point window. The upright layout places the
    // arrows beside the title instead.
    EXPECT_FLOAT_EQ(worldBox(right).getMaxX(), 470);
    for (const engine::Node* item : {left, right}) {
        EXPECT_FLOAT_EQ(worldBox(item).getMidY(), title->getPositionY());
    }
    slideTo(4);
    EXPECT_FLOAT_EQ(strip()->getPositionX(), -4 * 480.0f);
    EXPECT_EQ(arrowsUsable(), std::make_pair(true, false));
}

// The shipped sheet on phones held both ways: every stage button (brought to the first page) and
// the back button lie on the screen, none behind another, so all of them can be touched; upright
// phones keep the buttons at their full height, sideways ones shrink them alike on both axes.
TEST_F(SelectStageLayerTest, WithTheShippedSheetEveryButtonIsOnTheScreen) {
    // A phone's frame in pixels, the window in points it should give, and whether the stage
    // buttons keep their full height there.
    struct Case {
        engine::Size pixels;
        engine::Size window;
        bool fullHeight;
    };
    // Upright windows are 320 points wide and sideways ones 480, and the height follows the frame:
    // 720 x 1280 gives 320 * 1280 / 720, about 569, and 1024 x 768 gives 480 * 768 / 1024 = 360.
    const Case cases[] = {
        {{640, 960}, {320, 480}, true},    {{720, 1280}, {320, 569}, true},
        {{720, 1620}, {320, 720}, true},   {{1280, 720}, {480, 270}, false},
        {{960, 640}, {480, 320}, false},   {{1024, 768}, {480, 360}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.width << "x" << c.pixels.height);
        useFrame(c.pixels);
        // The shipped images are chosen after the frame is set and before the screen opens, so the
        // layer is laid out with the real button sizes.
        engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
        engine::FileUtils::getInstance()->setSearchPaths({"images"});
        open();
        ASSERT_EQ(director()->getWinSize(), c.window);
        const engine::Rect screen(0, 0, c.window.width, c.window.height);
        const auto onScreen = [&screen](engine::Rect box) {
            return box.getMinX() >= screen.getMinX() && box.getMaxX() <= screen.getMaxX() &&
                   box.getMinY() >= screen.getMinY() && box.getMaxY() <= screen.getMaxY();
        };
        EXPECT_EQ(stage(1)->getContentSize(), engine::Size(46, 46));   // the shipped face
        if (c.fullHeight) {
            EXPECT_FLOAT_EQ(stage(1)->getScaleY(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(stage(1)->getScaleX(), stage(1)->getScaleY());
            // The back button keeps its margin of 5 points at the bottom; the small tolerance
            // allows for float rounding in the box.
            EXPECT_GE(worldBox(backItem()).getMinY(), 5 - 1e-3);
            // No more room left under the back button than over the title (under the top band):
            // a tablet's taller frame brings the whole page down to its middle.
            const engine::Rect title = worldBox(select_->getChildByTag(SelectStageLayer::kTitleTag));
            EXPECT_LE(worldBox(backItem()).getMinY(), c.window.height - 50 - title.getMaxY() + 1e-3);
        }
        const engine::Rect backBox = worldBox(backItem());
        EXPECT_TRUE(onScreen(backBox));
        for (int n = 1; n <= 100; ++n) {
            engine::Rect box = worldBox(stage(n));
            // Moves the box back by whole pages, as if its page were in view. The division drops
            // the remainder: stage 45 gives 44 / 20 = 2, so its box moves two window widths to the
            // left.
            box.origin.x -= static_cast<float>((n - 1) / 20) * c.window.width;
            ASSERT_TRUE(onScreen(box)) << "stage " << n;
            // Each button must lie wholly above the back button, so no stage touch can land on it,
            // whichever page is in view.
            ASSERT_GT(box.getMinY(), backBox.getMaxY()) << "stage " << n << " behind the back button";
        }
    }
}

}  // namespace
