/*
 * Follows a touch across a set of items and activates the one it ends on. onEnter() registers a
 * swallowing touch listener and onExit() removes it, so the menu takes touches while it is on
 * stage. Between touch events the state is selectedItem_ alone, set by selectItem() and emptied by
 * takeSelectedItem(). Item handlers may run code that drops the menu, so the touch handlers hold a
 * reference to it before calling them.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

namespace engine {

namespace {

bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Size as laid out in the menu, with the item's own scale applied; its rotation is not considered.
Size scaledSize(const Node* node) {
    const Size size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

Menu::~Menu() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    }
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleaseIfInitialised(menu, menu->initWithArray(items));
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    // The menu stands at the point its items are laid out around: its own origin.
    setAnchorPoint(Vec2(0, 0));
    const Size window = Director::getInstance()->getWinSize();
    setPosition(Vec2(window.width / 2, window.height / 2));
    for (MenuItem* item : items) {
        // Null entries are skipped, so a list may have gaps.
        if (item) addChild(item, 0, item->getTag());
    }
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const ChildList items = getChildren();
    // Starting at -padding cancels the one padding too many that the loop adds. Widths 100 and 60
    // with padding 10 give 170, so x starts at -85 and the items are centred at -35 and 55.
    float width = items.empty() ? 0 : -padding;
    for (const Node* item : items) width += scaledSize(item).width + padding;
    float x = -width / 2;
    for (Node* item : items) {
        const float itemWidth = scaledSize(item).width;
        // Sets the item's middle, which relies on the centred anchor that MenuItem gives itself.
        item->setPosition(Vec2(x + itemWidth / 2, 0));
        x += itemWidth + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const ChildList items = getChildren();
    float height = items.empty() ? 0 : -padding;
    for (const Node* item : items) height += scaledSize(item).height + padding;
    // Starts at the top edge and goes down, so the first item ends up highest.
    float y = height / 2;
    for (Node* item : items) {
        const float itemHeight = scaledSize(item).height;
        item->setPosition(Vec2(0, y - itemHeight / 2));
        y -= itemHeight + padding;
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    // Leaving in mid-touch must not keep the item highlighted, since the listener is removed
    // before the touch ends.
    if (RefPtr<MenuItem> item = takeSelectedItem()) item->unselected();
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    }
    Layer::onExit();
}

void Menu::selectItem(MenuItem* item) {
    selectedItem_ = item;
    item->selected();
}

// The selection is emptied before the caller runs unselected(), so code called from there finds
// the menu with nothing selected.
RefPtr<MenuItem> Menu::takeSelectedItem() { return std::move(selectedItem_); }

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const ChildList children = getChildren();
    // The item drawn on top is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The touch is taken into the item's own space, so the plain rectangle test still fits a
        // scaled or rotated item.
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A touch is refused while another one holds an item; returning false leaves it for other
    // listeners.
    if (!enabled_ || selectedItem_ || !isShownWithAncestors(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    RefPtr<Menu> keep(this);
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    // Also covers sliding about with nothing selected, where both sides are null. Sliding off an
    // item leaves none selected, and sliding back selects it again.
    if (item == selectedItem_) return;
    RefPtr<Menu> keep(this);
    if (RefPtr<MenuItem> previous = takeSelectedItem()) previous->unselected();
    // unselected() may have run code that began another selection, which must not be overwritten.
    if (item && !selectedItem_) selectItem(item);
}

void Menu::onTouchEnded(Touch* touch) {
    if (!selectedItem_) return;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = takeSelectedItem();
    // Null from itemForTouch() cannot match, so an item hidden or disabled during the touch is not
    // activated. The test runs before unselected() can change anything.
    const bool onItem = itemForTouch(touch) == item.get();
    item->unselected();
    // enabled_ is read again because the menu may have been disabled since the touch began.
    if (onItem && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (!selectedItem_) return;
    RefPtr<Menu> keep(this);
    takeSelectedItem()->unselected();
}

}  // namespace engine
