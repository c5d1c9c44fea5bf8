/*
 * Sends touches through the event dispatcher and checks which menu item gets selected, which one
 * fires and which touches the menu leaves to others. SetUp puts a counting listener underneath a
 * menu of two items, whose callbacks record their name and sender. A touch begins, may move, and
 * then ends or is cancelled under the same id, and the tests look at the selection between those
 * steps. The last test needs no touches: it checks the positions that the alignment methods work
 * out.
 */
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

// The menu stands at the window's centre (160, 240); its items are 40 x 20 points.
constexpr Vec2 kLeftItem{130, 240};    // item "left" at (-30, 0) in the menu
constexpr Vec2 kRightItem{190, 240};   // item "right" at (30, 0)
// Outside both items, which span x 110 to 150 and x 170 to 210, with y 230 to 250.
constexpr Vec2 kNowhere{10, 10};

class MenuTest : public engine_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A touch listener below the menu sees whatever the menu does not claim.
        Node* below = Node::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        // Added ahead of the menu, so the menu is drawn above it and is offered a touch first.
        scene->addChild(below);

        left = item("left", Vec2(-30, 0));
        right = item("right", Vec2(30, 0));
        menu = Menu::create({left, right});
        scene->addChild(menu);
    }

    MenuItem* item(const std::string& name, Vec2 position) {
        // The name is captured by value because the callback runs long after this call has
        // returned and its parameter is gone.
        MenuItem* made = MenuItem::create([this, name](engine::Ref* sender) {
            activated.push_back(name);
            senders.push_back(sender);
        });
        made->setContentSize(Size(40, 20));
        made->setPosition(position);
        return made;
    }

    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    // A press and a release at one point under one touch id, with no frame in between.
    static void tap(Vec2 at) {
        dispatcher()->dispatchTouchBegan(1, at);
        dispatcher()->dispatchTouchEnded(1, at);
    }

    MenuItem* left = nullptr;
    MenuItem* right = nullptr;
    Menu* menu = nullptr;
    // Counts begun touches; moves and ends are not recorded by the listener.
    int touchesBelow = 0;
    std::vector<std::string> activated;
    std::vector<engine::Ref*> senders;
};

TEST_F(MenuTest, ATapSelectsThenActivatesTheItemUnderIt) {
    dispatcher()->dispatchTouchBegan(1, kRightItem);
    EXPECT_TRUE(right->isSelected());
    EXPECT_FALSE(left->isSelected());
    // Pressing selects but does not fire; the callback waits for the release.
    EXPECT_TRUE(activated.empty());
    dispatcher()->dispatchTouchEnded(1, kRightItem);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(activated, std::vector<std::string>{"right"});
    EXPECT_EQ(senders, std::vector<engine::Ref*>{right});
    EXPECT_EQ(touchesBelow, 0);   // claimed and swallowed
}

TEST_F(MenuTest, MovingCarriesTheSelectionAndOnlyTheItemUnderTheEndFires) {
    dispatcher()->dispatchTouchBegan(1, kLeftItem);
    dispatcher()->dispatchTouchMoved(1, kRightItem);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    // Leaving both items clears the selection, yet the menu keeps following the touch it has
    // claimed.
    dispatcher()->dispatchTouchMoved(1, kNowhere);
    EXPECT_FALSE(right->isSelected());
    dispatcher()->dispatchTouchEnded(1, kNowhere);
    EXPECT_TRUE(activated.empty());

    dispatcher()->dispatchTouchBegan(1, kLeftItem);
    dispatcher()->dispatchTouchMoved(1, kRightItem);
    dispatcher()->dispatchTouchEnded(1, kRightItem);
    EXPECT_EQ(activated, std::vector<std::string>{"right"});

    // Lifting elsewhere than the last move reported fires nothing either.
    dispatcher()->dispatchTouchBegan(1, kLeftItem);
    // The release point itself is looked up. "left" is still selected from the press, but firing
    // whatever is selected would be wrong here, and the count stays at the 1 left by the gesture
    // before.
    dispatcher()->dispatchTouchEnded(1, kNowhere);
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MenuTest, CancellingUnselectsWithoutFiring) {
    dispatcher()->dispatchTouchBegan(1, kLeftItem);
    // Cancelled right on the item, so it is the cancelling and not the position that keeps the
    // callback from running.
    dispatcher()->dispatchTouchCancelled(1, kLeftItem);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, WhatCannotBeTouchedLetsTheTouchThrough) {
    // One way of making the menu or its item untouchable: block(true) sets the obstacle up and
    // block(false) takes it away again, so the next case starts from a working menu.
    struct Case {
        const char* what;
        std::function<void(bool blocked)> block;
    };
    Node* holder = Node::create();
    // This reference keeps the menu alive while it has no parent. It is given up after the holder
    // has taken the menu as its child.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    menu->release();
    // The menu needs a parent other than the scene for the "hidden ancestor" case. The holder
    // comes after the listener's node, so the menu still stands above it.
    scene->addChild(holder);
    const Case cases[] = {
        {"disabled menu", [this](bool blocked) { menu->setEnabled(!blocked); }},
        {"hidden menu", [this](bool blocked) { menu->setVisible(!blocked); }},
        {"hidden ancestor", [holder](bool blocked) { holder->setVisible(!blocked); }},
        {"disabled item", [this](bool blocked) { left->setEnabled(!blocked); }},
        {"hidden item", [this](bool blocked) { left->setVisible(!blocked); }},
    };
    for (const Case& c : cases) {
        touchesBelow = 0;
        c.block(true);
        tap(kLeftItem);
        EXPECT_EQ(touchesBelow, 1) << c.what;
        EXPECT_TRUE(activated.empty()) << c.what;
        c.block(false);
        // The same tap must work once the obstacle is gone, which shows that nothing else stopped
        // the first one.
        tap(kLeftItem);
        EXPECT_EQ(activated, std::vector<std::string>{"left"}) << c.what;
        // Left uncleared, this name would fail the next case's check that nothing fired.
        activated.clear();
    }
    touchesBelow = 0;
    tap(kNowhere);   // beside every item
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(MenuTest, TheItemDrawnOnTopWinsAndTouchesFollowScaleAndPosition) {
    right->setPosition(Vec2(-20, 0));   // overlaps "left", and came later: drawn above it
    // x 125 lies in both boxes: "left" spans 110 to 150 and "right" now spans 120 to 160.
    tap(Vec2(125, 240));
    EXPECT_EQ(activated, std::vector<std::string>{"right"});

    menu->setPosition(Vec2(100, 100));
    menu->setScale(2);
    left->setPosition(Vec2(0, 0));
    // Moves "right" out of the way: at scale 2 it stands at 100 + 2 * 100 = 300 on both axes.
    right->setPosition(Vec2(100, 100));
    activated.clear();
    // An offset of (38, 18) misses the unscaled box, which reaches just (20, 10) from its centre,
    // so a hit proves that the scale is taken into account.
    tap(Vec2(100 + 38, 100 + 18));   // inside the doubled 80 x 40 box of "left"
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
}

TEST_F(MenuTest, AMenuThatLeftTheSceneClaimsNothing) {
    menu->removeFromParent();
    tap(kLeftItem);
    EXPECT_EQ(touchesBelow, 1);
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenuItFiredFrom) {
    // The menu is removed while its own touch handling is still under way, so it has to outlive
    // the removal until that returns. This callback replaces the one from item() and therefore
    // records the name itself.
    left->setCallback([this](engine::Ref*) {
        menu->removeFromParent();
        activated.push_back("left");
    });
    tap(kLeftItem);
    EXPECT_EQ(activated, std::vector<std::string>{"left"});
    frames(1);   // the autorelease pool lets the menu go
    tap(kLeftItem);
    // The first tap was claimed by the menu, so this single count comes from the tap after it had
    // gone.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(MenuTest, AlignsItemsInARowOrAColumnCentredOnTheMenu) {
    MenuItem* a = item("a", Vec2(5, 5));   // 40 x 20
    MenuItem* b = item("b", Vec2());
    b->setContentSize(Size(60, 10));
    MenuItem* c = item("c", Vec2());
    c->setContentSize(Size(10, 10));
    c->setScale(2);   // takes 20 x 20
    // Never added to the scene: aligning sets the items' positions without needing a running menu.
    Menu* aligned = Menu::create({a, b, c});

    aligned->alignItemsHorizontallyWithPadding(10);   // 40 + 10 + 60 + 10 + 20 = 140 wide
    // The row starts at -140 / 2 = -70. Half of 40 further on is -50; then -70 + 40 + 10 + 30 = 10
    // and 10 + 30 + 10 + 10 = 60. The y of 5 that "a" began with is overwritten by 0.
    EXPECT_EQ(a->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(b->getPosition(), Vec2(10, 0));
    EXPECT_EQ(c->getPosition(), Vec2(60, 0));

    aligned->alignItemsVerticallyWithPadding(6);   // 20 + 6 + 10 + 6 + 20 = 62 high, first on top
    // The column's top is 62 / 2 = 31, which puts the first centre at 31 - 10 = 21. The next is 21
    // - 10 - 6 - 5 = 0 and the last 0 - 5 - 6 - 10 = -21. The x values left by the row return to
    // 0.
    EXPECT_EQ(a->getPosition(), Vec2(0, 21));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(0, -21));
}

}  // namespace
