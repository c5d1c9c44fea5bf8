#pragma once
// Menus route one touch to the item under it: began selects the enabled, visible item containing the
// touch (and claims the touch, swallowing it); moving onto another item moves the selection; ending
// on the selected item unselects and activates it; cancelling unselects it. A disabled or hidden
// menu (or one under a hidden ancestor) claims nothing.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback);
    bool initWithCallback(Callback callback);

    virtual void activate();            // calls the call-back when enabled
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    Rect rect() const;                  // the item's box in its parent's space

protected:
    MenuItem();
    bool enabled_ = true;
    bool selected_ = false;
    Callback callback_;
};

// An item drawn with up to three images (normal, selected, disabled); missing ones fall back to the
// normal image. The item's content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void updateImagesVisibility();
    Node* normal_ = nullptr;          // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// Cycles through its sub-items on activation, then calls its call-back.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithCallback(Callback callback, const std::vector<MenuItem*>& items);

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ~MenuItemToggle() override;

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lays the items out in a row (or column) centred on the menu's own position, `padding` apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

protected:
    ~Menu() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(Touch* touch) const;
    void selectItem(MenuItem* item);
    // Ends the selection: the menu lets go of the item, which the caller holds while unselecting it.
    RefPtr<MenuItem> takeSelectedItem();

    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;   // while a touch is on it
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
