#include "HelpLayer.h"

#include <algorithm>

#include "HostBridge.h"
#include "MenuItemSpriteFrame.h"
#include "Utils/GameViewHelper.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kBackFadeDuration = 0.3f;
constexpr float kPictureFadeDuration = 0.2f;

}  // namespace

HelpLayer* HelpLayer::create() { return engine::createAutoreleased<HelpLayer>(); }

bool HelpLayer::init() {
    if (!Layer::init()) return false;
    // Laid over the title, in the title's frame (the title shows its frame scaled to the window).
    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    setContentSize(frame.size);
    const engine::Vec2 centre = frame.centre();
    const engine::Vec2 rate = frame.bgRate;

    MenuItemSpriteFrame* back = MenuItemSpriteFrame::create(
        "help_back.png", "help_back.png", [this](engine::Ref* sender) { closeHelp(sender); });
    back->setScaleX(rate.x);
    back->setScaleY(rate.y);
    engine::Menu* backMenu = engine::Menu::create({back});
    backMenu->setPosition(centre);
    addChild(backMenu, kBackMenuTag, kBackMenuTag);

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("help_help.png");
    picture->setPosition(centre);
    picture->setScale(std::min(rate.x, rate.y));
    addChild(picture, kPictureTag, kPictureTag);
    return true;
}

void HelpLayer::closeHelp(engine::Ref* /*sender*/) {
    const auto fadeThenRemove = [this](float duration) {
        return engine::Sequence::create(
            {engine::FadeOut::create(duration), engine::CallFunc::create([this] { removeHelp(); })});
    };
    if (engine::Node* backMenu = getChildByTag(kBackMenuTag)) {
        backMenu->runAction(fadeThenRemove(kBackFadeDuration));
    }
    if (engine::Node* picture = getChildByTag(kPictureTag)) {
        picture->runAction(fadeThenRemove(kPictureFadeDuration));
    }
}

void HelpLayer::removeHelp() {
    if (!getParent()) return;   // already closed
    // Called from an action of one of our children: keep the layer alive until the frame is over,
    // since removing it drops the last reference its parent held.
    retain();   // the autorelease contract: the pool's reference, given back when the frame ends
    removeFromParentAndCleanup(true);
    autorelease();
    onSceneEnter(SceneCode::Title);
}
