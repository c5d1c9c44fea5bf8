/*
 * Switches between sub-items, keeping all of them in subItems_ and attaching the current one as a
 * child. Activation moves to the next entry and then runs the toggle's own call-back; the entries'
 * call-backs are not called. Selection is passed on to the current entry, the enabled flag to
 * every entry.
 */
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"

namespace engine {

MenuItemToggle::~MenuItemToggle() = default;

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    return autoreleaseIfInitialised(toggle, toggle->initWithCallback(std::move(callback), items));
}

bool MenuItemToggle::initWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) {
        // Nulls are dropped, so indices count the entries kept: in {a, null, b}, b has index 1.
        if (item) subItems_.emplace_back(item);
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) {
        if (!subItems_.empty())
            ENGINE_LOG_WARN("MenuItemToggle", "no entry %u of %zu", index, subItems_.size());
        return;
    }
    MenuItem* current = subItems_[selectedIndex_].get();
    // The parent test lets the first call with index 0 through, when that entry is current but not
    // yet attached.
    if (index == selectedIndex_ && current->getParent() == this) return;
    // The toggle keeps every entry; the one shown is also its child, centred on it.
    if (current->getParent() == this) removeChild(current, false);
    selectedIndex_ = index;
    MenuItem* shown = subItems_[index].get();
    if (shown->getParent()) {
        ENGINE_LOG_WARN("MenuItemToggle", "entry %u already has another parent", index);
        return;
    }
    const Size size = shown->getContentSize();
    setContentSize(size);
    // Centres the entry, given the middle anchor that MenuItem sets.
    shown->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(shown);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with 3 entries, index 2 leads to 3 % 3 = 0. The index moves before the
    // call-back runs, so getSelectedIndex() there gives the new entry.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu unselects an item before activating it, so this reaches the entry that was selected,
    // not the next one.
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
