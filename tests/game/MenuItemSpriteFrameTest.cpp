/*
 * Presses a tinted menu button, mostly through real touch dispatch and at times by calling the
 * item directly, and checks its colour, scale, running actions and call-back. The set-up caches
 * one 40 x 20 frame and runs an empty scene, to which a test adds its button. The call-back stores
 * how the item looked at that moment, so tests can tell a state restored before the call from one
 * restored after it. Time moves only when a test steps frames.
 */
#include <gtest/gtest.h>

#include "MenuItemSpriteFrame.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using engine::Color3B;

constexpr engine::Vec2 kButtonCentre{100, 100};
// It lies 200 and 300 points from the button's centre, well outside a 40 x 20 face even at the
// doubled scale used below.
constexpr engine::Vec2 kFarAway{300, 400};
// At this step the 0.1 s scale-back takes 6 frames: 2 frames leave it under way, while 7 or 10 are
// past its end.
constexpr float kFrame = 1.0f / 60.0f;

class MenuItemSpriteFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is reset both before and after a test, so that no scene, running action or
        // touch state passes from one test to the next.
        engine::Director::reset();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("button.png", engine::Rect(0, 0, 40, 20), false, {},
                                        engine::Size(40, 20)),
            "button.png");
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override { engine::Director::reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* events() { return director()->getEventDispatcher(); }

    // A grey-tinted button alone in a menu centred on kButtonCentre; counts its call-backs.
    MenuItemSpriteFrame* addButton(const char* selectedName = "button.png") {
        // The lambda captures the fixture, so the item must not fire after the test is over.
        auto* item = MenuItemSpriteFrame::create("button.png", selectedName,
                                                 [this](engine::Ref* sender) {
                                                     ++fired_;
                                                     auto* node = static_cast<engine::Node*>(sender);
                                                     // The look is copied here because a check made after
                                                     // the release could not show whether the item was
                                                     // restored before or after the call-back.
                                                     scaleAtCallback_ = {node->getScaleX(),
                                                                         node->getScaleY()};
                                                     colourAtCallback_ = node->getColor();
                                                 });
        item->setSelectedColor(Color3B::GRAY);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(kButtonCentre);
        item->setPosition(0, 0);
        scene_->addChild(menu);
        return item;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(kFrame);
    }

    engine::Scene* scene_ = nullptr;
    int fired_ = 0;
    engine::Vec2 scaleAtCallback_;
    // Black is no colour that a test expects at the call-back, so a call-back that never ran
    // cannot pass for a restored colour.
    Color3B colourAtCallback_{0, 0, 0};
};

TEST_F(MenuItemSpriteFrameTest, PressTintsAndReleaseRestoresBeforeTheCallback) {
    MenuItemSpriteFrame* item = addButton();
    // Unequal axes and an uncommon colour show that the item goes back to its own values, not to
    // scale 1 and white.
    item->setScale(1.5f, 0.5f);
    item->setColor({10, 20, 30});

    events()->dispatchTouchBegan(1, kButtonCentre);
    EXPECT_EQ(item->getColor(), Color3B::GRAY);
    EXPECT_NE(item->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
    frames(3);   // part of the way through the press scaling
    events()->dispatchTouchEnded(1, kButtonCentre);

    EXPECT_EQ(fired_, 1);
    // No frame has run since the release, so a scale-back spread over time would still be under
    // way here. The scale has to be set at once.
    EXPECT_EQ(scaleAtCallback_, engine::Vec2(1.5f, 0.5f));
    EXPECT_EQ(colourAtCallback_, (Color3B{10, 20, 30}));
    EXPECT_EQ(item->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
}

TEST_F(MenuItemSpriteFrameTest, DisabledItemIsNeitherTintedNorScaledNorFired) {
    MenuItemSpriteFrame* item = addButton();
    item->setEnabled(false);
    // Calling the item directly goes round the menu, so these checks rest on the item's own
    // handling of the disabled state. The touches further down repeat the case through the menu.
    item->selected();
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    item->unselected();
    item->activate();
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fired_, 0);

    events()->dispatchTouchBegan(1, kButtonCentre);
    events()->dispatchTouchEnded(1, kButtonCentre);
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
}

TEST_F(MenuItemSpriteFrameTest, QuickPressesDoNotCompound) {
    MenuItemSpriteFrame* item = addButton();
    // The finger slides off and back on within the 0.1 s scale-back: the second press must not
    // take the tinted colour for the rest colour.
    events()->dispatchTouchBegan(1, kButtonCentre);
    events()->dispatchTouchMoved(1, kFarAway);
    // Two frames are about 0.033 s, so the scale-back from sliding off is still running when the
    // finger returns.
    frames(2);
    events()->dispatchTouchMoved(1, kButtonCentre);
    EXPECT_EQ(item->getColor(), Color3B::GRAY);
    // If this call stored the present colour as the one to restore, it would store grey, and the
    // checks for white below would fail.
    item->selected();   // selected twice in a row (before any release)
    events()->dispatchTouchEnded(1, kButtonCentre);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(colourAtCallback_, Color3B::WHITE);
    EXPECT_EQ(item->getColor(), Color3B::WHITE);

    // And once the scale-back is over, a new press captures the item's state anew.
    frames(10);
    // No scale-back is running now, so this colour becomes the one to restore. An item still
    // holding the earlier white would end up white.
    item->setColor({1, 2, 3});
    item->selected();
    item->unselected();
    EXPECT_EQ(item->getColor(), (Color3B{1, 2, 3}));
}

TEST_F(MenuItemSpriteFrameTest, SlidingOffRestoresColourAndScalesBackToRest) {
    MenuItemSpriteFrame* item = addButton();
    item->setScale(2.0f);
    events()->dispatchTouchBegan(1, kButtonCentre);
    events()->dispatchTouchMoved(1, kFarAway);
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
    frames(7);   // the 0.1 s scale-back is done
    EXPECT_EQ(item->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
    EXPECT_FLOAT_EQ(item->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 2.0f);
    // The finger lifts outside the button, so the touch ends without a call-back.
    events()->dispatchTouchEnded(1, kFarAway);
    EXPECT_EQ(fired_, 0);
}

TEST_F(MenuItemSpriteFrameTest, OtherActionsOfTheItemAreLeftAlone) {
    MenuItemSpriteFrame* item = addButton();
    engine::Action* other = engine::MoveBy::create(1.0f, {10, 0});
    item->runAction(other);
    events()->dispatchTouchBegan(1, kButtonCentre);
    events()->dispatchTouchEnded(1, kButtonCentre);
    // No frame is stepped, so the one-second move cannot have ended by itself. Stopping all
    // actions on release would leave 0, and a press action left behind would make 2.
    EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
}

TEST_F(MenuItemSpriteFrameTest, ItemWithoutSelectedImageIsStillTinted) {
    MenuItemSpriteFrame* item = addButton(nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    events()->dispatchTouchBegan(1, kButtonCentre);
    EXPECT_EQ(item->getColor(), Color3B::GRAY);
    events()->dispatchTouchEnded(1, kButtonCentre);
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuItemSpriteFrameTest, MissingFrameNamesGiveNoImages) {
    // The unknown selected name and the absent disabled name both end as null images, and creation
    // still succeeds.
    MenuItemSpriteFrame* item = MenuItemSpriteFrame::create("button.png", "no_such.png", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}

}  // namespace
