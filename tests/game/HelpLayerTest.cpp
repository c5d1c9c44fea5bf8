/*
 * Opens the help overlay from the title as a player would, through the help icon, and checks how
 * it covers the window and how it closes. Closing takes a touch and a fade of 0.2 s, during which
 * the overlay must go on shielding the title's buttons. The helpers search under the title kept by
 * openHelp, so that has to be called first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpLayer.h"
#include "TitleLayer.h"
#include "engine/scene/Menu.h"
#include "support/FrontScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;

class HelpLayerTest : public test_support::FrontScreenFixture {
protected:
    // Opens the title and its help overlay through the help icon.
    HelpLayer* openHelp() {
        title_ = openTitle();
        tapNode(title_->getChildByTag(TitleLayer::kIconMenuTag)->getChildByTag(TitleLayer::kHelpIconTag));
        // Drops what opening the screens traced, leaving the tests with the lines of the touches
        // that follow.
        trace_.clear();
        return help();
    }
    // Null once the overlay has been removed, which is how the tests see that it closed.
    HelpLayer* help() const {
        return dynamic_cast<HelpLayer*>(title_->getChildByTag(TitleLayer::kHelpOverlayTag));
    }
    engine::Node* backItem() const {
        return help()->getChildByTag(HelpLayer::kBackMenuTag)->getChildren().front();
    }
    // Found on the title itself, so a test can tap the spot even while the help covers it.
    engine::Vec2 startButton() const {
        return worldCentre(
            title_->getChildByTag(TitleLayer::kButtonMenuTag)->getChildByTag(TitleLayer::kStartButtonTag));
    }

    // A bounding box is given in the parent's space. Taking two opposite corners through the
    // parent to the screen includes the scale of every ancestor, such as the shrunken title frame.
    static engine::Rect onScreen(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
        const engine::Vec2 high = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return {low, engine::Size(high.x - low.x, high.y - low.y)};
    }

    TitleLayer* title_ = nullptr;
};

struct CoverCase {
    const char* name;
    engine::Size framePixels;
    engine::Vec2 stretch;   // on the screen: the window over the base size
};

// Measured on the screen, where a short upright window shows the title's frame scaled down, and
// the help with it: the same stretch as on a window that is its own frame.
TEST_F(HelpLayerTest, BackImageCoversTheWindowAndThePictureKeepsItsProportions) {
    const CoverCase cases[] = {
        {"tall portrait", kPortraitPhone, {1, 569.0f / 480}},
        {"short portrait", {720, 960}, {1, 427.0f / 480}},
        {"landscape", kLandscapePhone, {1, 270.0f / 320}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        useFrame(c.framePixels);
        ASSERT_NE(openHelp(), nullptr);
        const engine::Size window = director()->getWinSize();
        const engine::Rect back = onScreen(backItem());
        // The content size is unscaled, so this ratio is the whole stretch a player sees.
        EXPECT_NEAR(back.size.width / backItem()->getContentSize().width, c.stretch.x, 1e-3f);
        EXPECT_NEAR(back.size.height / backItem()->getContentSize().height, c.stretch.y, 1e-3f);
        engine::Node* picture = help()->getChildByTag(HelpLayer::kPictureTag);
        for (const engine::Vec2& centre : {worldCentre(backItem()), worldCentre(picture)}) {
            EXPECT_NEAR(centre.x, window.width / 2, 0.01f);
            EXPECT_NEAR(centre.y, window.height / 2, 0.01f);
        }
        const engine::Rect shown = onScreen(picture);
        // The picture takes the smaller of the two stretches on both axes, so it fits without
        // distortion: 1 on the tall window, 427 / 480 = 0.89 on the short one.
        EXPECT_NEAR(shown.size.width / picture->getContentSize().width, std::min(c.stretch.x, c.stretch.y), 1e-3f);
        EXPECT_NEAR(shown.size.height / picture->getContentSize().height, std::min(c.stretch.x, c.stretch.y), 1e-3f);
    }
}

TEST_F(HelpLayerTest, ATouchAnywhereClosesItAfterTheFadeAndReachesNothingBelow) {
    // Two opposite corners and the middle of the 320 x 569 window.
    const engine::Vec2 spots[] = {{1, 1}, {319, 568}, {160, 284}};
    for (const engine::Vec2& spot : spots) {
        SCOPED_TRACE(testing::Message() << spot.x << ", " << spot.y);
        openHelp();
        tap(spot);
        // 0.2 s is 12 frames at 60 a second; after 11 the overlay must still be there.
        frames(11);
        EXPECT_NE(help(), nullptr);
        frames(1);   // 0.2 s: the picture has faded out
        EXPECT_EQ(help(), nullptr);
        EXPECT_EQ(requests(), (Lines{"host onSceneEnter 1"}));
    }

    openHelp();
    tap(startButton());   // taken by the overlay, not by the start button below it
    EXPECT_EQ(count("host reportFlurryWithEvent \"T_GAME_START\""), 0u);
    EXPECT_EQ(count("music stop"), 0u);
}

TEST_F(HelpLayerTest, TwoQuickTouchesCloseItOnce) {
    openHelp();
    tap({100, 100});
    frames(4);
    // Lands 4 frames into the 12-frame fade, when the overlay is already closing; a second closing
    // would report the scene change twice.
    tap({200, 300});
    wait(1.0);
    EXPECT_EQ(help(), nullptr);
    EXPECT_EQ(count("host onSceneEnter 1"), 1u);
    // The title below is usable again.
    tap(startButton());
    EXPECT_EQ(count("host reportFlurryWithEvent \"T_GAME_START\""), 1u);
}

TEST_F(HelpLayerTest, TheBackItemIsNotTinted) {
    openHelp();
    // The touch is left down while the colour is read, since a tint would show just as long as the
    // item is pressed.
    events()->dispatchTouchBegan(1, {160, 284});
    EXPECT_EQ(backItem()->getColor(), engine::Color3B::WHITE);
    events()->dispatchTouchEnded(1, {160, 284});
}

}  // namespace
