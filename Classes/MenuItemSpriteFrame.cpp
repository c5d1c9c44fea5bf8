/*
 * Builds sprite menu items from sprite-frame names and animates their press and release. The
 * create overloads end in initWithFrameNames(), which turns each name into a sprite or null. A
 * press records the item's scale and colour as its rest state, then scales and tints it;
 * unselected() eases the scale back and resets the colour, while activate() restores both at once.
 * An action still running under kPressActionTag tells selected() that the item has not settled, so
 * the recorded rest state must be kept.
 */
#include "MenuItemSpriteFrame.h"

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr float kPressDuration = 0.1f;

engine::Node* spriteForFrameName(const char* name) {
    if (!name) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return nullptr;
    return engine::Sprite::createWithSpriteFrame(frame);
}

}  // namespace

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normal, const char* selected,
                                                 const char* disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normal, const char* selected,
                                                 Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normal, const char* selected,
                                                 const char* disabled, Callback callback) {
    auto* item = new MenuItemSpriteFrame();
    return engine::autoreleaseIfInitialised(
        item, item->initWithFrameNames(normal, selected, disabled, std::move(callback)));
}

MenuItemSpriteFrame* MenuItemSpriteFrame::createPushButton(const char* frame, Callback callback) {
    // The overload with two names passes null for the disabled image, so a push button has no
    // picture of its own for that state.
    MenuItemSpriteFrame* item = create(frame, frame, std::move(callback));
    if (item) item->setSelectedColor(engine::Color3B::GRAY);
    return item;
}

bool MenuItemSpriteFrame::initWithFrameNames(const char* normal, const char* selected,
                                             const char* disabled, Callback callback) {
    return initWithNormalSprite(spriteForFrameName(normal), spriteForFrameName(selected),
                                spriteForFrameName(disabled), std::move(callback));
}

void MenuItemSpriteFrame::selected() {
    MenuItemSprite::selected();
    if (!isEnabled()) return;
    if (getActionByTag(kPressActionTag)) {
        // Pressed again while the last release is still scaling back: the state captured by the
        // first press is the true rest state.
        stopActionByTag(kPressActionTag);
    } else {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        restColor_ = getColor();
        hasRestState_ = true;
    }
    // With a rest scale of 0.5 and the ratio at 1.0 the target is 0.5 again, so the press shows
    // only as a tint; the action still runs, and its tag still marks the press.
    engine::Action* press = engine::ScaleTo::create(kPressDuration, restScaleX_ * selectedScaleRatio_,
                                                    restScaleY_ * selectedScaleRatio_);
    press->setTag(kPressActionTag);
    runAction(press);
    setColor(selectedColor_);
}

void MenuItemSpriteFrame::unselected() {
    MenuItemSprite::unselected();
    if (!isEnabled() || !hasRestState_) return;
    // The press scaling has to go first, or two scalings with the same tag would work on the item
    // together.
    stopActionByTag(kPressActionTag);
    engine::Action* release = engine::ScaleTo::create(kPressDuration, restScaleX_, restScaleY_);
    release->setTag(kPressActionTag);
    runAction(release);
    setColor(restColor_);
}

void MenuItemSpriteFrame::activate() {
    if (!isEnabled()) return;
    // The rest state is put back before the base class handles the activation, without waiting for
    // an eased release.
    restoreAtOnce();
    MenuItemSprite::activate();
}

void MenuItemSpriteFrame::restoreAtOnce() {
    // Stopped before the scale is set, since a later step of a running action would overwrite it.
    stopActionByTag(kPressActionTag);
    if (!hasRestState_) return;
    setScale(restScaleX_, restScaleY_);
    setColor(restColor_);
}
