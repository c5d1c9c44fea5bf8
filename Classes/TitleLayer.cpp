/*
 * Builds the title screen and answers its buttons. init() lays out background, logo, menus and
 * best-score label in one of two arrangements, upright or sideways, and remembers the choice in
 * portrait_; later methods find the children again by tag instead of through kept pointers.
 * onEnter() fills the label from the saved best and starts the music, while the new badge waits
 * for the end of the transition. The touch handlers, except the sound switch, play the button
 * sound and then lead on to stage select, the help overlay or calls such as showWallAd().
 */
#include "TitleLayer.h"

#include <algorithm>
#include <string>

#include "CommonFunction.h"
#include "HelpLayer.h"
#include "HostBridge.h"
#include "MenuItemSpriteFrame.h"
#include "PrivateUserDefault.h"
#include "SelectStageLayer.h"
#include "SoundManager.h"
#include "Utils/DotBackground.h"
#include "Utils/FontTable.h"
#include "Utils/GameViewHelper.h"
#include "Utils/StageNumbers.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"

namespace {

constexpr const char* kLogTag = "TitleLayer";
constexpr float kBestLabelFontSize = 17.0f;
constexpr float kStageSelectFadeDuration = 0.8f;
constexpr float kLogoBreathDuration = 0.8f;
constexpr float kButtonGap = 20.0f;
constexpr float kIconGap = 10.0f;
constexpr float kLandscapeButtonRowY = 55.5f;
// Positions in the item list given to the toggle in init(): speaker on first, speaker off second.
// soundTouched() compares against them too, so list and constants must change together.
constexpr unsigned kSoundOnEntry = 0;
constexpr unsigned kSoundOffEntry = 1;
constexpr int kLeaderboard = 1;
constexpr int kTwitterKindScore = 1;

// The faint figures of a sideways title: one by each side edge, the left one high and the right
// one low, at the same distance from its edge on any width; heights in base points from the
// middle, stretched with the frame's height like the rest of the background.
struct SideFigure {
    const char* frame;
    float fromEdge;          // negative: from the right edge
    float aboveMiddle;
};
constexpr SideFigure kSideFigures[] = {{"sideways_title_left.png", 42.0f, 44.0f},
                                       {"sideways_title_right.png", -34.0f, -132.0f}};

// On a 568 by 320 frame with both rates 1, the left figure stands at (42, 204) and the right one
// at (534, 28): 568 - 34 across, 160 - 132 up.
engine::Node* sideFigures(const GameViewHelper::ScreenFrame& frame) {
    engine::Node* figures = engine::Node::create();
    figures->setContentSize(frame.size);
    // The smaller rate scales both axes, so the figures keep their proportions when the window's
    // shape differs from the base; only their height on the screen follows rate y alone.
    const float scale = std::min(frame.bgRate.x, frame.bgRate.y);
    for (const SideFigure& side : kSideFigures) {
        engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName(side.frame);
        figure->setScale(scale);
        const float x = side.fromEdge >= 0 ? side.fromEdge : frame.size.width + side.fromEdge;
        figure->setPosition(x, frame.size.height / 2 + side.aboveMiddle * frame.bgRate.y);
        figures->addChild(figure);
    }
    return figures;
}

// The bounding box includes the node's scale, so these are sizes as laid out in the parent, not
// raw content sizes.
float widthOf(const engine::Node* node) { return node->getBoundingBox().size.width; }
float heightOf(const engine::Node* node) { return node->getBoundingBox().size.height; }

}  // namespace

engine::Scene* TitleLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When create() gives null the scene is still returned, only empty.
    if (TitleLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TitleLayer* TitleLayer::create() { return engine::createAutoreleased<TitleLayer>(); }

// The sheet must be in the frame cache before init() runs, because init() creates its sprites by
// frame name.
TitleLayer::TitleLayer() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

TitleLayer::~TitleLayer() = default;

bool TitleLayer::init() {
    if (!Layer::init()) return false;

    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    GameViewHelper::fitScreenToWindow(this);
    const float W = frame.size.width;
    const float H = frame.size.height;
    // Kept for later: setNewBadge() uses it to pick the menu that holds the makerApps button, so
    // it must describe the layout built here.
    portrait_ = GameViewHelper::isOrientationPortrait();
    const engine::Vec2 rate = frame.bgRate;

    if (portrait_) {
        // Inside the loop `frame` is a sprite frame's name and hides the ScreenFrame above. The
        // tag is passed twice, as drawing order and as tag, here and for the layer's other
        // children, so changing a tag's value can also change what covers what.
        for (const auto& [frame, tag] : {std::pair{"title_back_1.png", kBackImage1Tag},
                                         std::pair{"title_back_2.png", kBackImage2Tag}}) {
            engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(frame);
            back->setScaleX(rate.x);
            back->setScaleY(rate.y);
            back->setPosition(0.5f * W, 0.5f * H);
            addChild(back, tag, tag);
        }
    } else {
        addChild(createDotBackground(frame.size), kBackImage1Tag, kBackImage1Tag);
        addChild(sideFigures(frame), kBackImage2Tag, kBackImage2Tag);
    }

    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("title_title.png");
    if (portrait_) {
        logo->setPosition(0.5f * W, 0.675f * H);
    } else {
        // Anchored by its right edge, the logo stays 25 points from the side whatever its width,
        // and the breathing below shrinks it toward that edge. A logo 200 points high has its
        // middle 0.275 x 200 = 55 points above the screen's middle.
        logo->setAnchorPoint({1.0f, 0.5f});
        logo->setPosition(W - 25.0f, 0.5f * H + 0.275f * heightOf(logo));
    }
    addChild(logo, kLogoTag, kLogoTag);
    if (!portrait_) {
        // Sideways the logo stands by the right edge, wherever that is: its light goes with it.
        engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("sideways_title_light.png");
        // Measured before the breathing starts, so this is the logo at full size. The light hangs
        // on the background, not on the logo, and so does not shrink and grow with it.
        const engine::Rect logoBox = logo->getBoundingBox();
        light->setPosition(logoBox.getMidX(), logoBox.getMidY());
        getChildByTag(kBackImage1Tag)->addChild(light);
    }
    const float logoScaleX = logo->getScaleX();
    const float logoScaleY = logo->getScaleY();
    // ScaleTo goes to absolute scales, hence the factors on the scales read above: the logo
    // shrinks to 95% by 90% and returns exactly to where it started, one breath every 1.6 seconds.
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kLogoBreathDuration, 0.95f * logoScaleX, 0.9f * logoScaleY),
         engine::ScaleTo::create(kLogoBreathDuration, logoScaleX, logoScaleY)})));

    // Wraps a member function as the item's callback. The lambda holds a plain `this`, so an item
    // must not be activated after the layer is gone. INVALID_TAG leaves an item untagged, for one
    // that is not looked up later.
    const auto button = [this](const char* frame, int tag, void (TitleLayer::*handler)(engine::Ref*)) {
        MenuItemSpriteFrame* item = MenuItemSpriteFrame::createPushButton(
            frame, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        if (tag != engine::Node::INVALID_TAG) item->setTag(tag);
        return item;
    };
    MenuItemSpriteFrame* start = button("title_btn_start.png", kStartButtonTag, &TitleLayer::startTouched);
    MenuItemSpriteFrame* recommend =
        button("title_btn_moreapps.png", kRecommendButtonTag, &TitleLayer::moreAppsTouched);
    MenuItemSpriteFrame* ranking =
        button("title_btn_worldranking.png", kRankingButtonTag, &TitleLayer::rankingTouched);
    MenuItemSpriteFrame* makerApps =
        button("title_btn_quorin.png", kMakerAppsButtonTag, &TitleLayer::quorinMoreAppsTouched);

    // The point the best label hangs from; set by the layout of either orientation.
    engine::Vec2 labelPoint;
    if (portrait_) {
        engine::Menu* buttonMenu = engine::Menu::create({start, ranking});
        buttonMenu->alignItemsHorizontallyWithPadding(kButtonGap);
        buttonMenu->setPosition(0.5f * W, 0.3f * H);
        addChild(buttonMenu, kButtonMenuTag, kButtonMenuTag);
        // Upright, makerApps belongs to this lower row; sideways it joins the only button row.
        // setNewBadge() follows the same split.
        engine::Menu* lowerMenu = engine::Menu::create({recommend, makerApps});
        lowerMenu->alignItemsHorizontallyWithPadding(kButtonGap);
        lowerMenu->setPosition(0.5f * W, 0.17f * H);
        addChild(lowerMenu, kLowerButtonMenuTag, kLowerButtonMenuTag);
    } else {
        // Anchored at the bottom middle, buttons of different heights stand on one line at rowY,
        // and rowY plus the start button's height is that button's top edge, from which the label
        // is placed.
        for (MenuItemSpriteFrame* item : {start, recommend, makerApps}) item->setAnchorPoint({0.5f, 0.0f});
        engine::Menu* buttonMenu = engine::Menu::create({start, recommend, makerApps});
        buttonMenu->alignItemsHorizontallyWithPadding(kButtonGap);
        // The background's corner figures stretch with a window taller than the base; the row
        // rises with them so that it stays clear of them.
        const float rowY = kLandscapeButtonRowY * std::max(1.0f, rate.y);
        // A rate.y of 1.2 puts the row at 66.6; at 0.9 the max keeps it at 55.5, so a short window
        // does not push it lower.
        buttonMenu->setPosition(0.5f * W, rowY);
        addChild(buttonMenu, kButtonMenuTag, kButtonMenuTag);
        // If the outer buttons are equally wide, the middle one is centred and this x is the start
        // button's right edge: with W 568 and a middle button of 120, 284 - 60 - 20 = 204. The
        // sideways icon row reads this y further down, so it has to be set first.
        labelPoint = {0.5f * W - widthOf(recommend) / 2 - 20.0f,
                      rowY + heightOf(start) + 2.5f};
    }

    // One icon stands for two saved switches. It shows on only when both are on, so touching it in
    // a mixed state turns both on.
    const bool soundOn = SoundManager::getInstance()->isSoundEnable() &&
                         SoundManager::getInstance()->isBackgroundMusicEnable();
    engine::MenuItemToggle* soundSwitch = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref* sender) { soundTouched(sender); },
        {MenuItemSpriteFrame::create("title_icon_speaker_on.png", nullptr, nullptr),
         MenuItemSpriteFrame::create("title_icon_speaker_off.png", nullptr, nullptr)});
    soundSwitch->setTag(kSoundSwitchTag);
    soundSwitch->setSelectedIndex(soundOn ? kSoundOnEntry : kSoundOffEntry);

    MenuItemSpriteFrame* help = button("title_icon_help.png", kHelpIconTag, &TitleLayer::helpTouched);
    MenuItemSpriteFrame* rankingIcon =
        portrait_ ? nullptr
                  : button("title_icon_worldranking_android.png", engine::Node::INVALID_TAG,
                           &TitleLayer::rankingTouched);
    MenuItemSpriteFrame* share = button("title_icon_share.png", kShareIconTag, &TitleLayer::twitterTouched);

    engine::Menu* iconMenu = nullptr;
    if (portrait_) {
        iconMenu = engine::Menu::create({soundSwitch, share, help});
        iconMenu->alignItemsHorizontallyWithPadding(kIconGap);
        // The menu's position is the middle of its row, so x is the 10-point margin plus half the
        // row, counting every icon as wide as the share icon. At 40 points each the row is 3 x 50
        // - 10 = 140 wide, x is 80 and the row spans 10 to 150.
        constexpr int kIconCount = 3;
        // The row's top edge lies 10 points below the 50-point banner band at the top.
        const float x = 10.0f + (kIconCount * (widthOf(share) + kIconGap) - kIconGap) / 2;
        const float y = H - heightOf(soundSwitch) / 2 - (GameViewHelper::getAdHeight() + 10.0f);
        iconMenu->setPosition(x, y);
        labelPoint = {W - 10.0f, y + 10.0f};
    } else {
        iconMenu = engine::Menu::create({soundSwitch, help, share, rankingIcon});
        iconMenu->alignItemsHorizontallyWithPadding(kIconGap);
        // The sum leaves out the gaps and serves whole as the distance from the right edge to the
        // row's middle. Four icons of 40 give 160; with three gaps the row is 190 wide and ends 65
        // points from the edge.
        const float iconsWidth =
            widthOf(soundSwitch) + widthOf(help) + widthOf(share) + widthOf(rankingIcon);
        iconMenu->setPosition(W - iconsWidth, labelPoint.y);
    }
    addChild(iconMenu, kIconMenuTag, kIconMenuTag);

    engine::Label* bestLabel =
        engine::Label::createWithTTF(std::string("best 0") + StageNumbers::kScoreUnit, kFontTable[0],
                                     kBestLabelFontSize, engine::Size(),
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    bestLabel->setColor(engine::Color3B::BLACK);
    // Both anchors pin the right edge, so whatever text onEnter() sets later extends to the left
    // of labelPoint.
    bestLabel->setAnchorPoint(portrait_ ? engine::Vec2(1.0f, 0.5f) : engine::Vec2(1.0f, 0.0f));
    bestLabel->setPosition(labelPoint);
    addChild(bestLabel, kBestLabelTag, kBestLabelTag);

    // Needed for onKeyReleased() to hear the back key.
    setKeyboardEnabled(true);
    return true;
}

void TitleLayer::onEnter() {
    Layer::onEnter();
    onSceneEnter(SceneCode::Title);
    // Read again on every entry, so a best made since the last visit shows. With no best the label
    // is emptied rather than left at the placeholder from init(); a best of 120 shows as 120 and
    // the unit.
    const int best = PrivateUserDefault::getNormalBestScore(1);
    const std::string text = best > 0 ? std::to_string(best) + StageNumbers::kScoreUnit : std::string();
    if (engine::Label* label = getBestLabel()) label->setString(text);
    allUpperIconMenuVisible(getIsNeedToDisplay());
    // Needs no test of the music switch here: the manager stays silent while music is off.
    SoundManager::getInstance()->playBackgroundMusic(SoundFile::TitleMusic, true);
}

void TitleLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    setNewBadge();
    allUpperIconMenuVisible(getIsNeedToDisplay());
}

void TitleLayer::onExit() { Layer::onExit(); }

void TitleLayer::onKeyReleased(engine::KeyCode key, engine::EventKeyboard* /*event*/) {
    if (key == engine::KeyCode::BACK) showExitAd();
}

void TitleLayer::gameStart(GameMode /*mode*/) {
    // The scene argument is evaluated first, so the whole stage-select screen is built before the
    // fade begins.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kStageSelectFadeDuration, SelectStageLayer::scene()));
}

engine::Label* TitleLayer::getBestLabel() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kBestLabelTag));
}

// Works one way only: true brings hidden icons back, false leaves the row as it is and hides
// nothing.
void TitleLayer::allUpperIconMenuVisible(bool visible) {
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "loaded");
    if (!visible) return;
    engine::Node* iconMenu = getChildByTag(kIconMenuTag);
    if (!iconMenu) return;
    for (engine::Node* item : iconMenu->getChildren()) {
        if (!item->isVisible()) item->setVisible(true);
    }
}

void TitleLayer::setNewBadge() {
    const long long release = CommonFunction::getEntryReleaseDate();
    const long long last = PrivateUserDefault::getLastViewDateMoreApps();
    const long long now = secondsSinceEpoch();
    // The badge shows when the list was last viewed before the release date, or at least
    // kNewMarkInterval seconds ago. With a release at 1000, a view at 900 shows it at once; a view
    // at 1000 counts as seen and shows it only from 1000 + kNewMarkInterval on.
    if (!(last < release || now - last >= kNewMarkInterval)) return;

    engine::Node* menu = getChildByTag(portrait_ ? kLowerButtonMenuTag : kButtonMenuTag);
    if (!menu) return;
    engine::Node* makerApps = menu->getChildByTag(kMakerAppsButtonTag);
    if (!makerApps) return;
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("title_new.png");
    // This box is in the menu's coordinates, while the mark becomes a child of the layer; that is
    // why the menu's position is added below.
    const engine::Rect button = makerApps->getBoundingBox();
    // Centred on the button's top edge, a quarter of its own width left of the button's right edge.
    mark->setPosition(menu->getPosition() +
                      engine::Vec2(button.getMaxX() - 0.25f * widthOf(mark), button.getMaxY()));
    addChild(mark, kNewMarkTag, kNewMarkTag);
}

std::time_t TitleLayer::secondsSinceEpoch() const { return std::time(nullptr); }

void TitleLayer::startTouched(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->stopBackgroundMusic();
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    reportFlurryWithEvent("T_GAME_START");
    gameStart(GameModeNormal);
}

void TitleLayer::moreAppsTouched(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "moreAppsTouched");
    showWallAd();
    reportFlurryWithEvent("T_RECOMMEND_BUTTON");
}

// Serves both the upright ranking button and the sideways ranking icon.
void TitleLayer::rankingTouched(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    rankingShowLeaderBoard(kLeaderboard);
    reportFlurryWithEvent("T_WORLD_RANKING");
    showInterstitialAdEveryTime();
}

void TitleLayer::quorinMoreAppsTouched(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    launchWebView(kMakerAppInfoPageUrl);
    // Storing the time of this visit makes the test in setNewBadge() fail until the interval has
    // passed or a later release date comes; the mark already on the screen has to be removed
    // separately.
    PrivateUserDefault::setLastViewDateMoreApps(secondsSinceEpoch());
    if (getChildByTag(kNewMarkTag)) removeChildByTag(kNewMarkTag, true);
    reportFlurryWithEvent("T_QUORIN_APPS");
}

void TitleLayer::soundTouched(engine::Ref* /*sender*/) {
    engine::Node* iconMenu = getChildByTag(kIconMenuTag);
    if (!iconMenu) return;
    auto* soundSwitch = dynamic_cast<engine::MenuItemToggle*>(iconMenu->getChildByTag(kSoundSwitchTag));
    if (!soundSwitch) return;
    // The toggle has already moved to its new entry when it calls back, so this is the state asked
    // for, not the one left.
    const unsigned entry = soundSwitch->getSelectedIndex();
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "%s toggle.selected:%d", "soundTouched",
                     static_cast<int>(entry));
    SoundManager* sound = SoundManager::getInstance();
    engine::KeyValueStore::WriteGroup bothSwitches;   // effects and music are saved as one
    if (entry == kSoundOffEntry) {
        sound->setSoundEnable(false);
        sound->setBackgroundMusicEnable(false);
        sound->stopBackgroundMusic();
        reportFlurryWithEvent("T_SOUND_OFF");
    } else {
        sound->setSoundEnable(true);
        // Must precede playBackgroundMusic(), which does nothing while the music switch is off.
        sound->setBackgroundMusicEnable(true);
        sound->playBackgroundMusic(SoundFile::TitleMusic, true);
        reportFlurryWithEvent("T_SOUND_ON");
    }
}

void TitleLayer::helpTouched(engine::Ref* /*sender*/) {
    // Help opens as an overlay on this layer, not as a scene of its own, so its scene code is
    // reported by hand.
    onSceneEnter(SceneCode::Help);
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    reportFlurryWithEvent("T_HELP");
    showHelp();
}

void TitleLayer::showHelp() {
    // A repeated call while help is open adds no second overlay under the same tag.
    if (isHelpShown()) return;
    if (HelpLayer* help = HelpLayer::create()) addChild(help, kHelpOverlayTag, kHelpOverlayTag);
    allUpperIconMenuVisible(getIsNeedToDisplay());
}

void TitleLayer::twitterTouched(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    reportFlurryWithEvent("T_TWITTER");
    // The score comes from the store, not from the label, whose text is empty while there is no
    // best.
    launchTwitter(kTwitterKindScore, PrivateUserDefault::getNormalBestScore(1), StageNumbers::kScoreUnit);
}
