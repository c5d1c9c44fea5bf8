/*
 * Checks menu items one at a time: which image a sprite item shows in each state, how replacing an
 * image changes the item's size and children, and when activation reaches the callback. Toggles
 * are mostly driven by direct calls, and once by touches sent through the dispatcher to a Menu
 * that holds one. Activation, selection and enabling go in through the item, and the results are
 * read back from its images, its children, the callback's records or the collected log lines.
 */
#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "formats/LogLines.h"
#include "widgets/WidgetTest.h"

namespace {

using engine::MenuItem;
using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Node;
using engine::Size;
using engine::Vec2;

class MenuItemTest : public engine_test::WidgetTest {
protected:
    static Node* image(Size size) {
        Node* node = Node::create();
        node->setContentSize(size);
        // A non-zero position and anchor make it visible that the item resets both to (0, 0) when
        // it takes the image over.
        node->setPosition(Vec2(7, 7));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        return node;
    }
    // Which images show: normal, selected, disabled.
    static std::string shown(const MenuItemSprite* item) {
        std::string result;
        for (const Node* node :
             {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            // Three characters in a fixed order: plus for visible, minus for hidden, a dot for no
            // image at all. "-+-" is thus an item showing its selected image while the other two
            // exist but are hidden.
            result += node ? (node->isVisible() ? "+" : "-") : ".";
        }
        return result;
    }
};

TEST_F(MenuItemTest, SpriteItemShowsOneImageForItsState) {
    MenuItemSprite* item =
        MenuItemSprite::create(image(Size(40, 20)), image(Size(30, 30)), image(Size(10, 10)));
    // The normal image alone sets the item's size; the selected one is taller, at 30 x 30, and has
    // no influence.
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->getNormalImage()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(item->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(shown(item), "+--");
    item->selected();
    EXPECT_EQ(shown(item), "-+-");
    item->unselected();
    EXPECT_EQ(shown(item), "+--");
    item->setEnabled(false);
    EXPECT_EQ(shown(item), "--+");
    item->setEnabled(true);
    EXPECT_EQ(shown(item), "+--");

    // Without a selected or disabled image the normal one has to stay visible in those states, or
    // the item would vanish when pressed or disabled.
    MenuItemSprite* plain = MenuItemSprite::create(image(Size(40, 20)), nullptr);
    plain->selected();
    EXPECT_EQ(shown(plain), "+..");
    plain->setEnabled(false);
    EXPECT_EQ(shown(plain), "+..");

    MenuItemSprite* imageless = MenuItemSprite::create(nullptr, nullptr);
    EXPECT_EQ(imageless->getContentSize(), Size());
}

TEST_F(MenuItemTest, ReplacingTheNormalImageResizesTheItem) {
    MenuItemSprite* item = MenuItemSprite::create(image(Size(40, 20)), nullptr);
    Node* first = item->getNormalImage();
    item->setNormalImage(image(Size(12, 8)));
    EXPECT_EQ(item->getContentSize(), Size(12, 8));
    // No frame has run since the swap, so the autorelease pool still holds the replaced image and
    // its parent can be read.
    EXPECT_EQ(first->getParent(), nullptr);
    // The count proves that the old image was taken out of the tree and not just covered by the
    // new one.
    EXPECT_EQ(item->getChildrenCount(), 1u);

    // An image in use elsewhere is refused rather than stolen from its parent.
    item->setSelectedImage(item->getNormalImage());
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "already has a parent"));
}

TEST_F(MenuItemTest, DisabledItemsDoNotCallBack) {
    int calls = 0;
    MenuItem* item = MenuItem::create([&](engine::Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // Two activations, but the second came while the item was disabled, so the count stays at 1.
    EXPECT_EQ(calls, 1);
    MenuItem::create(nullptr)->activate();   // no call-back: nothing happens
}

TEST_F(MenuItemTest, ToggleCyclesItsEntriesBeforeCallingBack) {
    MenuItemSprite* on = MenuItemSprite::create(image(Size(20, 20)), nullptr);
    MenuItemSprite* off = MenuItemSprite::create(image(Size(24, 16)), nullptr);
    std::vector<unsigned> seen;
    // Declared ahead of the creating call because the lambda captures it by reference. It holds
    // the finished toggle by the time activate() runs the callback.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](engine::Ref* sender) {
            EXPECT_EQ(sender, toggle);
            // Recording the index inside the callback shows that the toggle has already moved on
            // when it calls back: the first activation records 1, not 0.
            seen.push_back(toggle->getSelectedIndex());
        },
        {on, off});
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(20, 20));
    // The entry is centred in the toggle, which has taken its size: half of 20 x 20 is (10, 10).
    EXPECT_EQ(on->getPosition(), Vec2(10, 10));

    toggle->activate();
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // The current entry is the toggle's single child, so moving on detaches the previous entry and
    // takes the size of the next.
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(24, 16));
    toggle->activate();
    // With two entries the index goes from 0 to 1 and then wraps back to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    // An index past the end is refused with a log line, and the current entry stays as it was.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "no entry 7 of 2"));

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // Selection is passed on to the entry on display, which is what changes the picture while a
    // finger is down.
    toggle->selected();
    EXPECT_TRUE(off->isSelected());
    toggle->unselected();
    EXPECT_FALSE(off->isSelected());

    toggle->setEnabled(false);
    // Disabling must reach the entry outside the tree too, since it may be the next one shown.
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // Still the two records from the activations above: neither setSelectedIndex(1) nor activating
    // the disabled toggle called back.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MenuItemTest, ATappedToggleInAMenuMovesOn) {
    MenuItemSprite* on = MenuItemSprite::create(image(Size(20, 20)), nullptr);
    MenuItemSprite* off = MenuItemSprite::create(image(Size(20, 20)), nullptr);
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, {on, off});
    scene->addChild(engine::Menu::create({toggle}));   // centred on (160, 240)
    auto* dispatcher = director()->getEventDispatcher();
    // This point is 5 off the centre both ways, well inside the 20 x 20 entry, which spans 150 to
    // 170 by 230 to 250.
    dispatcher->dispatchTouchBegan(1, Vec2(165, 245));
    EXPECT_TRUE(on->isSelected());
    dispatcher->dispatchTouchEnded(1, Vec2(165, 245));
    EXPECT_FALSE(on->isSelected());
    // The toggle moves on by itself even though it was given no callback.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuItemTest, AnEmptyToggleIsHarmless) {
    int calls = 0;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback([&](engine::Ref*) { ++calls; }, {});
    EXPECT_EQ(toggle->getSelectedItem(), nullptr);
    toggle->activate();
    toggle->selected();
    toggle->setSelectedIndex(0);
    // Activating an empty toggle still calls back once, while selecting and setting an index find
    // no entry to work on and do nothing.
    EXPECT_EQ(calls, 1);
}

}  // namespace
