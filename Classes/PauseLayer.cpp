/*
 * Builds a veil and two menus over the game, then turns a tap or a key release into calls on the
 * host and the delegate. The two ways back report the scene being entered, tell the delegate and
 * close through menuCloseCallBack; the maker's-apps button only tells the delegate. The delegate
 * arrives in init and may be null, in which case the overlay still opens and closes.
 */
#include "PauseLayer.h"

#include <algorithm>

#include "HostBridge.h"
#include "MenuItemSpriteFrame.h"
#include "PauseDelegate.h"
#include "Utils/GameViewHelper.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr float kUpperMenuPadding = 15.0f;
constexpr float kUpperMenuHeightRatio = 0.3f;
constexpr float kLowerMenuGap = 10.0f;

}  // namespace

// Loaded here, ahead of init, because init builds its buttons from frame names.
PauseLayer::PauseLayer() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title_gameimage.plist");
}

PauseLayer* PauseLayer::create(PauseDelegate* delegate) {
    return engine::createAutoreleased<PauseLayer>(delegate);
}

bool PauseLayer::init(PauseDelegate* delegate) {
    if (!ModalLayer::init()) return false;
    delegate_ = delegate;

    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    GameViewHelper::fitScreenToWindow(this);
    const engine::Vec2 centre = frame.centre();
    const engine::Size window = frame.size;

    // Alpha 128 of 255 lets about half of the board show through. Each child's tag is also its z
    // order, so the veil (1) lies beneath the menus (6 and 7).
    engine::LayerColor* veil =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, window.width, window.height);
    addChild(veil, kTagVeil, kTagVeil);

    // Inside this lambda `frame` is a sprite frame's name and hides the screen frame above.
    auto button = [](const char* frame, int tag, engine::MenuItem::Callback callback) {
        MenuItemSpriteFrame* item = MenuItemSpriteFrame::createPushButton(frame, std::move(callback));
        item->setTag(tag);
        return item;
    };
    MenuItemSpriteFrame* backToGame = button("main_btn_backgame.png", kTagBackToGame,
                                             [this](engine::Ref* sender) { restartTouched(sender); });
    MenuItemSpriteFrame* backToTitle = button("main_btn_backtitle.png", kTagBackToTitle,
                                              [this](engine::Ref* sender) { titleTouched(sender); });
    MenuItemSpriteFrame* moreApps = button("title_btn_quorin.png", kTagMoreApps,
                                           [this](engine::Ref* sender) { moreAppsTouched(sender); });

    const float lowerHeight = moreApps->getBoundingBox().size.height;
    // The distance between the centres of the two rows, not between their edges.
    const float lowerDrop = lowerHeight + kLowerMenuGap;
    engine::Menu* upper = engine::Menu::create({backToGame, backToTitle});
    upper->alignItemsHorizontallyWithPadding(kUpperMenuPadding);
    // Upright the buttons sit low, under the thumb; a sideways window is too short for that to
    // leave any room below them, so there the two rows together are centred on its middle.
    const float upperHeight =
        std::max(backToGame->getBoundingBox().size.height, backToTitle->getBoundingBox().size.height);
    // The sideways offset puts the middle of the whole block on centre.y. With upper buttons 60
    // high and a lower one 40 high, lowerDrop is 50 and the offset (50 + 20 - 30) / 2 = 20, so the
    // block reaches 50 above the centre and 50 below it.
    const float upperY = GameViewHelper::isOrientationPortrait()
                             ? window.height * kUpperMenuHeightRatio
                             : centre.y + (lowerDrop + lowerHeight / 2 - upperHeight / 2) / 2;
    upper->setPosition(centre.x, upperY);
    addChild(upper, kTagUpperMenu, kTagUpperMenu);

    engine::Menu* lower = engine::Menu::create({moreApps});
    lower->setPosition(upper->getPositionX(), upper->getPositionY() - lowerDrop);
    addChild(lower, kTagLowerMenu, kTagLowerMenu);
    setKeyboardEnabled(true);
    return true;
}

void PauseLayer::onKeyReleased(engine::KeyCode key, engine::EventKeyboard* event) {
    if (key != engine::KeyCode::KEY_P && key != engine::KeyCode::SPACE) return;
    // The key that leaves the overlay must not reach the game beneath, which would pause again.
    if (event) event->stopPropagation();
    // No menu item was tapped, so the overlay passes itself as the sender.
    restartTouched(this);
}

// Closing comes last, after the final use of delegate_.
void PauseLayer::restartTouched(engine::Ref* sender) {
    onSceneEnter(SceneCode::Game);
    if (delegate_) delegate_->restartTouched();
    menuCloseCallBack(sender);
}

void PauseLayer::titleTouched(engine::Ref* sender) {
    onSceneEnter(SceneCode::Title);
    if (delegate_) delegate_->titleTouched();
    showInterstitialAdEveryTime();
    menuCloseCallBack(sender);
}

// Reports no scene code and does not close, so the player stays on the pause overlay.
void PauseLayer::moreAppsTouched(engine::Ref*) {
    if (delegate_) delegate_->moreAppsTouched();
}
