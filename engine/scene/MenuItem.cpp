/*
 * Holds the enabled and selected flags and the call-back of a menu entry, which the sprite and
 * toggle items extend.
 */
#include "engine/scene/Menu.h"

namespace engine {

MenuItem::MenuItem() = default;

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return autoreleaseIfInitialised(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);   // the call-back may remove the item, or its whole screen
    // Runs a copy, because the call-back may call setCallback() and so destroy the function being
    // executed.
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const {
    const Size size = getContentSize();
    const Vec2 anchor = getAnchorPoint();
    // Size 100 x 40 at position (200, 100) with a centred anchor gives a box from (150, 80). The
    // item's scale is not applied.
    return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width,
                size.height);
}

}  // namespace engine
