/*
 * Exercises the pause overlay with simulated taps: what it blocks while shown, which host calls
 * its buttons cause, and where its rows sit in a wide window. The fixture puts a counting button
 * under the overlay, so a test reads its results from that counter, the trace of host calls and
 * the overlay's parent, which is null once the overlay has closed.
 */
#include <gtest/gtest.h>

#include "PauseLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "support/GameFixture.h"

namespace {

class PauseLayerTest : public test_support::GameFixture {
protected:
    // A plain scene with one button beneath the overlay, right where nothing of the overlay is.
    void SetUp() override {
        GameFixture::SetUp();
        scene_ = engine::Scene::create();
        below_ = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("main_point.png"),
                                                nullptr, [this](engine::Ref*) { ++belowFired_; });
        engine::Menu* menu = engine::Menu::create({below_});
        menu->setPosition(kBelowButton);
        scene_->addChild(menu, 0);
        // Z-order 1 puts the overlay above the menu at 0. The delegate is null, so what the
        // buttons do here can't depend on one.
        overlay_ = PauseLayer::create(nullptr);
        scene_->addChild(overlay_, 1);
        director()->runWithScene(scene_);
    }
    engine::Node* button(int menuTag, int tag) const {
        return overlay_->getChildByTag(menuTag)->getChildByTag(tag);
    }

    static constexpr engine::Vec2 kBelowButton{40, 600};
    engine::Scene* scene_ = nullptr;
    engine::MenuItemSprite* below_ = nullptr;
    PauseLayer* overlay_ = nullptr;
    int belowFired_ = 0;
};

TEST_F(PauseLayerTest, WhileShownNothingBeneathSeesATouch) {
    tap(kBelowButton);
    tap({300, 300});
    EXPECT_EQ(belowFired_, 0);
    tapNode(button(PauseLayer::kTagUpperMenu, PauseLayer::kTagBackToGame));
    EXPECT_EQ(count("host onSceneEnter 0"), 1u);
    EXPECT_EQ(overlay_->getParent(), nullptr);
    frames(1);
    // The tap that counted for nothing before must count now, which shows that the earlier zero
    // came from the overlay and not from a tap that missed the button.
    tap(kBelowButton);
    EXPECT_EQ(belowFired_, 1);
}

TEST_F(PauseLayerTest, WithoutADelegateTheButtonsStillTellTheHostAndClose) {
    tapNode(button(PauseLayer::kTagLowerMenu, PauseLayer::kTagMoreApps));
    EXPECT_TRUE(trace_.withPrefix("host ").empty());
    EXPECT_NE(overlay_->getParent(), nullptr);
    tapNode(button(PauseLayer::kTagUpperMenu, PauseLayer::kTagBackToTitle));
    EXPECT_EQ(trace_.withPrefix("host "),
              (std::vector<std::string>{"host onSceneEnter 1", "host showOptionalAdRank"}));
    EXPECT_EQ(overlay_->getParent(), nullptr);
    EXPECT_TRUE(trace_.withPrefix("effect ").empty());   // the overlay plays no sound itself
}

// Sideways the two rows are centred on the window together: as much room above the upper row as
// under the lower one.
TEST_F(PauseLayerTest, SidewaysTheRowsTogetherAreCentredOnTheWindow) {
    engine::Director::reset();
    setUpEngine({1280, 720});
    PauseLayer* overlay = PauseLayer::create(nullptr);
    ASSERT_NE(overlay, nullptr);
    const auto box = [overlay](int menuTag, int tag) {
        const engine::Node* menu = overlay->getChildByTag(menuTag);
        engine::Rect item = menu->getChildByTag(tag)->getBoundingBox();
        // The item's box is relative to its menu, so the menu's position is added before boxes
        // from two menus are compared.
        item.origin = item.origin + menu->getPosition();
        return item;
    };
    const float top = box(PauseLayer::kTagUpperMenu, PauseLayer::kTagBackToGame).getMaxY();
    const float bottom = box(PauseLayer::kTagLowerMenu, PauseLayer::kTagMoreApps).getMinY();
    EXPECT_GT(bottom, 0);
    // Equal margins mean top and bottom add up to 270: with bottom at 60, top has to be 210.
    EXPECT_FLOAT_EQ(270 - top, bottom);
}

}  // namespace
