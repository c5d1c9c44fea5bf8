/*
 * Builds the result screen of a cleared stage and handles its buttons. initWithResult does the
 * work for both ways in, a fresh result and one shown again; its flag decides whether the
 * animation plays and whether the play is counted. It loads the sheets before it makes sprites
 * from them, and places two hidden panels before setBasicMenu, which finds them by tag and lays
 * out the buttons from their boxes. The stage reached decides the sheets, the animation and
 * whether there is a next-stage button. Three of the buttons leave through a shared fade, while
 * the recommended-apps button stays on the screen.
 */
#include "ClearLayer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <vector>

#include "GameScene.h"
#include "HostBridge.h"
#include "MenuItemSpriteFrame.h"
#include "PrivateUserDefault.h"
#include "SelectStageLayer.h"
#include "SoundManager.h"
#include "TitleLayer.h"
#include "Utils/DotBackground.h"
#include "Utils/GameViewHelper.h"
#include "Utils/StageNumbers.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"

namespace {

// Used both to align the menus and to measure them in rowWidth. If the two differed, the sideways
// row would no longer be centred.
constexpr float kMenuPadding = 10.0f;
// Both lists must have the same length: addSheets picks one of them through a single reference,
// which compiles only when the array types match.
constexpr std::array<const char*, 2> kStageClearSheets = {"ending_effect_1.plist", "ending_effect_2.plist"};
constexpr std::array<const char*, 2> kGameClearSheets = {"ending_effect_3.plist", "ending_effect.plist"};

// The width of items laid side by side, kMenuPadding apart.
float rowWidth(const std::vector<engine::MenuItem*>& items) {
    // There is one gap fewer than there are items, so the list must hold at least one. Three items
    // 100 wide measure 2 * 10 + 300 = 320.
    float width = kMenuPadding * static_cast<float>(items.size() - 1);
    for (const engine::MenuItem* item : items) width += item->getBoundingBox().size.width;
    return width;
}

// The callers build the next scene before they call this, so it is complete when the fade begins.
void replaceSceneWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(ClearLayer::kLeaveFadeDuration, scene));
}

}  // namespace

// If the layer can't be initialised, the scene still comes back, only without a child.
engine::Scene* ClearLayer::sceneWithResult(GameMode mode, int score) {
    engine::Scene* scene = engine::Scene::create();
    if (ClearLayer* layer = createWithResult(mode, score)) scene->addChild(layer, 1, 1);
    return scene;
}

engine::Scene* ClearLayer::sceneWithResultShownAgain(GameMode mode, int score) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new ClearLayer();
    // The last argument marks the result as shown before, so initWithResult neither counts the
    // play again nor runs the animation.
    if (ClearLayer* shown = engine::autoreleaseIfInitialised(layer, layer->initWithResult(mode, score, true))) {
        scene->addChild(shown, 1, 1);
    }
    return scene;
}

ClearLayer* ClearLayer::createWithResult(GameMode mode, int score) {
    auto* layer = new ClearLayer();
    return engine::autoreleaseIfInitialised(layer, layer->initWithResult(mode, score));
}

void ClearLayer::addSheets(int stage) {
    // A number past the last stage is treated like the last one.
    const auto& sheets = stage >= StageNumbers::kLast ? kGameClearSheets : kStageClearSheets;
    for (const char* sheet : sheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

bool ClearLayer::initWithResult(GameMode mode, int score, bool shownAgain) {
    // The cleared stage comes from the game scene, which is still alive while its result is built.
    const GameScene* game = GameScene::sharedGameScene();
    // Without a game scene the score stands in for the stage number. GameLayer hands the scene its
    // stage number as the score, and retryTouched likewise counts on from the score.
    const int stage = game ? game->getStageNumber() : score;
    isLastStage_ = stage >= StageNumbers::kLast;
    // Has to come before the first createWithSpriteFrameName below, which looks its images up in
    // the cache these sheets fill.
    addSheets(stage);

    if (!Layer::init()) return false;
    gameMode_ = mode;
    scorePoint_ = score;
    isPortrait_ = GameViewHelper::isOrientationPortrait();

    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    GameViewHelper::fitScreenToWindow(this);
    const engine::Vec2 centre = frame.centre();
    const engine::Vec2 scaleRate = frame.bgRate;

    engine::Node* background = nullptr;
    if (isPortrait_) {
        // The upright picture is stretched separately in width and height to fill the frame, so
        // its proportions may change.
        background = engine::Sprite::createWithSpriteFrameName("ending_back.png");
        background->setScale(scaleRate.x, scaleRate.y);
        background->setPosition(centre);
    } else {
        // The light and the confetti keep their shape: scaled alike both ways, just enough to
        // cover the frame.
        background = createDotBackground(frame.size);
        engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName("sideways_result.png");
        const engine::Size drawn = overlay->getContentSize();
        // An image without a size would make the scale a division by zero; it then keeps its own
        // scale.
        if (drawn.width > 0 && drawn.height > 0) {
            // The larger ratio covers the frame. For a 480 x 220 frame and a 400 x 200 image the
            // ratios are 1.2 and 1.1, so the image is drawn 480 x 240 and overlaps a little in
            // height.
            overlay->setScale(std::max(frame.size.width / drawn.width, frame.size.height / drawn.height));
        }
        overlay->setPosition(centre);
        background->addChild(overlay);
    }
    addChild(background, kTagBackground, kTagBackground);

    // The two panels are never shown: their boxes place the button menus.
    const float visibleTop = frame.size.height;
    engine::Sprite* detail = nullptr;
    if (isPortrait_) {
        detail = engine::Sprite::createWithSpriteFrameName("ending_detailback.png");
        detail->setPosition(centre + engine::Vec2(0, 20));
        // The smaller of the two rates keeps the panel's proportions and keeps it from outgrowing
        // the frame in either direction.
        detail->setScale(std::min(scaleRate.x, scaleRate.y));
    } else {
        detail = engine::Sprite::createWithSpriteFrameName("ending_title.png");
        detail->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // Anchored at its top edge, so the panel hangs 5 below the height kept for the ad.
        detail->setPosition(centre.x, visibleTop - (GameViewHelper::getAdHeight() + 5));
    }
    detail->setVisible(false);
    addChild(detail, kTagDetailPanel, kTagDetailPanel);

    engine::Sprite* small = engine::Sprite::createWithSpriteFrameName("ending_detailsmallback.png");
    small->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Upright, this reads the detail panel's box, so that panel must already have its position and
    // scale. Sideways the height is fixed, and setBasicMenu puts the button row at this panel's
    // middle.
    small->setPosition(centre.x, isPortrait_ ? detail->getBoundingBox().getMinY() + 40 : 55.0f);
    small->setVisible(false);
    addChild(small, kTagSmallPanel, kTagSmallPanel);

    engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("ending_effect_stageclear_1.png");
    effect->setPosition(centre);
    addChild(effect, kTagEffectSprite, kTagEffectSprite);
    // At 0.2 seconds a frame, the 12 frames of a cleared stage last 2.4 seconds and the 13 of the
    // cleared game 2.6.
    engine::Animation* animation = isLastStage_
                                       ? createAnimation("ending_effect_gameclear", 1, 13, kFrameDelay)
                                       : createAnimation("ending_effect_stageclear", 1, 12, kFrameDelay);
    if (shownAgain) {
        // The list is empty when none of the frame names was found; the sprite then keeps the
        // image it was created with.
        if (!animation->getFrames().empty()) effect->setSpriteFrame(animation->getFrames().back().get());
    } else {
        effect->runAction(engine::Sequence::create({
            engine::DelayTime::create(kAnimationStartDelay),
            engine::Animate::create(animation),
        }));
    }

    // Comes after both panels are added, since it looks them up by tag, and after isLastStage_ is
    // set, since that decides the next-stage button. The second argument is ignored.
    setBasicMenu(isPortrait_, 2);

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // The lambda holds a bare pointer to this layer; onExit takes the listener away again. The
    // cast relies on a keyboard listener being handed keyboard events.
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, static_cast<engine::EventKeyboard*>(event));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // A result brought back after a relaunch was counted the first time, so counting here would
    // add the same play twice.
    if (!shownAgain) showInterstitialAd();
    return true;
}

// Looks the frames up by name, such as "ending_effect_stageclear_1.png". One that is not in the
// cache is skipped, which makes the animation shorter instead of failing. The sheets therefore
// have to be loaded first.
engine::Animation* ClearLayer::createAnimation(const std::string& name, int first, int last, float delay) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "_%d.png", i);
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name + suffix)) frames.push_back(frame);
    }
    return engine::Animation::create(frames, delay);
}

// Upright, the buttons form two rows, one above and one below the lower edge of the detail panel.
// Sideways they form one row at the height of the small panel. Both panels must already be
// children of this layer.
void ClearLayer::setBasicMenu(bool portrait, int) {
    const engine::Vec2 centre = GameViewHelper::getScreenFrame().centre();
    const engine::Rect detailBox = getChildByTag(kTagDetailPanel)->getBoundingBox();
    const engine::Rect smallBox = getChildByTag(kTagSmallPanel)->getBoundingBox();

    // The callbacks capture this layer; the menus that hold them are its own children.
    const auto button = MenuItemSpriteFrame::createPushButton;
    MenuItemSpriteFrame* moreApps =
        button("ending_btn_moreapps.png", [this](engine::Ref* sender) { moreAppsTouched(sender); });
    moreApps->setTag(kTagMoreAppsButton);
    MenuItemSpriteFrame* select =
        button("ending_btn_selectback.png", [this](engine::Ref* sender) { selectTouched(sender); });
    select->setTag(kTagSelectButton);
    MenuItemSpriteFrame* title =
        button("ending_btn_title.png", [this](engine::Ref* sender) { titleTouched(sender); });
    // After the last stage there is no stage to go on to.
    MenuItemSpriteFrame* next = isLastStage_ ? nullptr
                                             : button("ending_btn_nextstage.png",
                                                      [this](engine::Ref* sender) { retryTouched(sender); });

    // The order in these lists is the order on screen from left to right. Sideways the second list
    // follows the first, giving more apps, select, title, next.
    std::vector<engine::MenuItem*> firstItems;
    std::vector<engine::MenuItem*> secondItems;
    if (portrait) {
        firstItems = {select};
        if (next) firstItems.push_back(next);
        secondItems = {title, moreApps};
    } else {
        firstItems = {moreApps, select};
        secondItems = {title};
        if (next) secondItems.push_back(next);
    }
    engine::Menu* first = engine::Menu::createWithArray(firstItems);
    engine::Menu* second = engine::Menu::createWithArray(secondItems);

    if (portrait) {
        // With the panel's edge at 100 and buttons 40 high, this row is centred at 125 and the
        // second at 75, which leaves a gap of 10 between them.
        first->setPosition(centre.x, detailBox.getMinY() + moreApps->getBoundingBox().size.height / 2 + 5);
        first->alignItemsHorizontallyWithPadding(kMenuPadding);
        second->setPosition(centre.x, detailBox.getMinY() - (title->getBoundingBox().size.height / 2 + 5));
        second->alignItemsHorizontallyWithPadding(kMenuPadding);
    } else {
        // Sideways the two menus make one row under the animation, centred as a whole: the
        // margins to the two edges match on any width, and after the last stage, with no next
        // stage, the row closes up instead of leaving a hole.
        first->alignItemsHorizontallyWithPadding(kMenuPadding);
        second->alignItemsHorizontallyWithPadding(kMenuPadding);
        const float firstWidth = rowWidth(firstItems);
        const float secondWidth = rowWidth(secondItems);
        // For a centre of 240 and widths of 210 and 100, the row is 320 long and starts at 80. The
        // menus are then centred at 185 and 350, and the row ends at 400, leaving 80 on both sides
        // of a 480 window.
        const float left = centre.x - (firstWidth + kMenuPadding + secondWidth) / 2;
        first->setPosition(left + firstWidth / 2, smallBox.getMidY());
        second->setPosition(left + firstWidth + kMenuPadding + secondWidth / 2, smallBox.getMidY());
    }
    addChild(first, kTagFirstMenu, kTagFirstMenu);
    addChild(second, kTagSecondMenu, kTagSecondMenu);
}

void ClearLayer::showInterstitialAd() {
    const int played = PrivateUserDefault::getPlayCount();
    // The count stops at the largest int, where adding one would overflow.
    const int count = played < INT_MAX ? played + 1 : played;
    // Stored before it is reported, so the store and the host work from the same number.
    PrivateUserDefault::setPlayCount(count);
    reportFlurryWithGameCount(count);
    showInterstitialAdWithCount(count);
}

void ClearLayer::onEnter() {
    Layer::onEnter();
    onSceneEnter(SceneCode::Result);
}

void ClearLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Waits for the end of the transition, so the result music does not start during the fade in.
    SoundManager::getInstance()->playBackgroundMusic(SoundFile::ResultMusic, true);
}

void ClearLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void ClearLayer::onKeyReleased(engine::KeyCode key, engine::EventKeyboard*) {
    if (key == engine::KeyCode::BACK) showExitAd();
}

// Despite its name this goes on to the stage after the cleared one: a score of 7 starts stage 8.
// The addition stops at the largest int. The music is stopped before the button sound is played.
void ClearLayer::retryTouched(engine::Ref*) {
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->playSound(SoundFile::Enter);
    reportFlurryWithEvent("E_RETRY_BUTTON");
    const int nextStage = scorePoint_ < INT_MAX ? scorePoint_ + 1 : scorePoint_;
    replaceSceneWithFade(GameScene::sceneWithGameMode(GameModeNormal, nextStage));
}

// Unlike the title and next-stage buttons, this one does not stop the result music.
void ClearLayer::selectTouched(engine::Ref*) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    replaceSceneWithFade(SelectStageLayer::scene());
}

void ClearLayer::titleTouched(engine::Ref*) {
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->playSound(SoundFile::Enter);
    reportFlurryWithEvent("E_TITLE_BUTTON");
    // Asked for while the result is still the running scene, before the title replaces it.
    showInterstitialAdEveryTime();
    replaceSceneWithFade(TitleLayer::scene());
}

// Opens the wall without replacing the scene, so the player remains on the result and its music is
// left alone.
void ClearLayer::moreAppsTouched(engine::Ref*) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    showWallAd();
    reportFlurryWithEvent("E_RECOMMEND_BUTTON");
}
