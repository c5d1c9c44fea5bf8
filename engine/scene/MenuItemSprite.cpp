/*
 * Shows one of up to three child images according to the item's selected and enabled flags. Each
 * setter swaps its child through replaceImage() and each state change goes to the base class
 * first, after which updateImagesVisibility() picks the image again from the flags.
 */
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    return autoreleaseIfInitialised(
        item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

namespace {

// Puts `image` in place of `slot` as a child of `item` at its origin.
void replaceImage(Node* item, Node*& slot, Node* image) {
    if (image == slot) return;
    // A refused image leaves the slot as it was. This also stops one node from filling two slots,
    // as the first use makes the item its parent.
    if (image && image->getParent()) {
        ENGINE_LOG_WARN("MenuItemSprite", "an image that already has a parent cannot be used again");
        return;
    }
    // The slots are plain pointers and the child list keeps the images alive, so the old one is
    // removed and its slot overwritten together.
    if (slot) item->removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        item->addChild(image);
    }
}

}  // namespace

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(this, normal_, image);
    // Read from the slot and not from `image`, which may have been refused.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(this, selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(this, disabled_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Selected wins over disabled when both apply. A state without its own image falls through to
    // the normal one.
    if (selected_ && selectedImage_) {
        shown = selectedImage_;
    } else if (!enabled_ && disabled_) {
        shown = disabled_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
