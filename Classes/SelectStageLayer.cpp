#include "SelectStageLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScene.h"
#include "HostBridge.h"
#include "PrivateUserDefault.h"
#include "SoundManager.h"
#include "TitleLayer.h"
#include "Utils/DotBackground.h"
#include "Utils/GameViewHelper.h"
#include "Utils/StageNumbers.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"

namespace {

constexpr const char* kSheet = "select_gameimage.plist";
constexpr float kSceneFadeDuration = 0.8f;
constexpr float kButtonGap = 10.0f;
constexpr float kFirstRowDrop = 40.0f;       // from the title's bottom edge to the first row's middle
constexpr float kBackGapUnderRows = 5.0f;
// Sideways, ten buttons sit side by side: closer together, and shrunk (both ways alike) only as
// far as the frame's width and height ask.
constexpr float kLandscapeButtonGap = 5.0f;
constexpr float kLandscapeSideMargin = 10.0f;
// Room kept under the back button when the grid is shrunk to fit the screen.
constexpr float kBottomMargin = 5.0f;
// A frame too small for any grid still shows its buttons, if only as slivers, rather than
// flattening them to nothing or mirroring them.
constexpr float kSmallestFittingScale = 0.05f;

// The frame the screen is laid out in: a page is one frame wide.
engine::Size frameSize() { return GameViewHelper::getScreenFrame().size; }

// A sprite menu item whose selected face is the same frame tinted grey.
engine::MenuItemSprite* tintedItem(const std::string& frame, const char* disabledFrame,
                                   engine::MenuItem::Callback callback) {
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(frame);
    selected->setColor(engine::Color3B::GRAY);
    engine::Sprite* disabled =
        disabledFrame ? engine::Sprite::createWithSpriteFrameName(disabledFrame) : nullptr;
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame), selected,
                                          disabled, std::move(callback));
}

// The arrows' scale, and the stage buttons' upright: the smaller of the frame's factors, the same
// for both axes. A phone's window is 320 or 480 points wide (x factor 1), so its buttons keep their
// size however tall it is; the wider frame that GameViewHelper gives a short window lets them grow
// with the frame's height, so that shown scaled down they stay readable.
engine::Vec2 buttonScale() {
    const engine::Vec2 rate = GameViewHelper::getScreenFrame().bgRate;
    const float scale = std::min(rate.x, rate.y);
    return {scale, scale};
}

// Where the grid's parts go vertically: the rows hang from the title's bottom edge, the back
// button below the place of the last row.
struct GridHeights {
    float titleBottom;
    float backHeight;
    int rows;
    float gap;

    float rowY(int row, float buttonHeight) const {
        return titleBottom - kFirstRowDrop - (buttonHeight + gap) * static_cast<float>(row);
    }
    // The back button's centre: its usual place, or, for buttons so short that the usual place would
    // cover the last row, just under that row.
    float backY(float buttonHeight) const { return std::min(usualBackY(buttonHeight), backYUnderRows(buttonHeight)); }

    // The tallest buttons that keep the back button's bottom edge at or above `lowest`. Both of its
    // places sink as the buttons grow: the usual one by a button height a row, the one under the
    // rows by half a button less.
    float tallestButtonsAbove(float lowest) const {
        const float rowCount = static_cast<float>(rows);
        const float byUsual = (usualBackY(0) - backHeight / 2 - lowest) / rowCount;
        const float byRows = (backYUnderRows(0) - backHeight / 2 - lowest) / (rowCount - 0.5f);
        return std::min(byUsual, byRows);
    }

private:
    float usualBackY(float buttonHeight) const {
        return titleBottom - backHeight / 2 - 10.0f - static_cast<float>(rows) * (buttonHeight + gap) - 5.0f;
    }
    float backYUnderRows(float buttonHeight) const {
        return rowY(rows - 1, buttonHeight) - buttonHeight / 2 - kBackGapUnderRows - backHeight / 2;
    }
};

}  // namespace

engine::Scene* SelectStageLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SelectStageLayer* layer = create()) scene->addChild(layer);
    return scene;
}

SelectStageLayer* SelectStageLayer::create() {
    return engine::createAutoreleased<SelectStageLayer>();
}

SelectStageLayer::SelectStageLayer() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

SelectStageLayer::~SelectStageLayer() = default;

bool SelectStageLayer::init() {
    if (!Layer::init()) return false;
    gameMode_ = GameModeNormal;
    // Never below 1: a damaged store holding 0 or less must not lock the first stage.
    unlockStage_ = std::max(1, PrivateUserDefault::getValue(PrivateUserDefault::kStageNumberUnlockKey, 1));

    const GameViewHelper::ScreenFrame frame = GameViewHelper::getScreenFrame();
    GameViewHelper::fitScreenToWindow(this);
    const engine::Size window = frame.size;
    const engine::Vec2 rate = frame.bgRate;
    const bool portrait = GameViewHelper::isOrientationPortrait();
    if (!portrait) {
        stagesPerRow_ = kLandscapeStagesPerRow;
        rowsPerPage_ = kLandscapeRowsPerPage;
    }

    engine::Node* background = nullptr;
    if (portrait) {
        background = engine::Sprite::createWithSpriteFrameName("main_back_1.png");
        background->setScale(rate.x, rate.y);
        background->setPosition(window.width / 2, window.height / 2);
    } else {
        background = createDotBackground(window);
    }
    addChild(background, kBackgroundTag, kBackgroundTag);

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("main_select_title.png");
    // Sideways the frame's two factors part (a 22:9 phone's are 1.375 and 0.84): the title's
    // lettering keeps its shape at the buttons' scale.
    if (portrait) {
        title->setScale(rate.x, rate.y);
    } else {
        title->setScale(buttonScale().x);
    }
    addChild(title, kTitleTag, kTitleTag);

    engine::MenuItemSprite* back = tintedItem("main_select_titleback.png", nullptr,
                                              [this](engine::Ref* sender) { tapTitle(sender); });
    back->setTag(kBackItemTag);
    engine::Menu* backMenu = engine::Menu::create({back});
    backMenu->setPositionX(window.width / 2);
    addChild(backMenu, kBackMenuTag, kBackMenuTag);

    pageCount_ = 0;
    showStage(StageNumbers::kFirst, StageNumbers::kLast);
    return true;
}

void SelectStageLayer::showStage(int first, int last) {
    const engine::Size window = frameSize();
    const float W = window.width;
    const float H = window.height;
    const float ad = GameViewHelper::getAdHeight();
    const engine::Vec2 scale = buttonScale();
    const bool portrait = GameViewHelper::isOrientationPortrait();

    engine::Node* title = getChildByTag(kTitleTag);
    const float titleHeight = title->getBoundingBox().size.height;
    title->setPosition(W / 2, H - ad - 1.75f * titleHeight);
    engine::Rect titleBox = title->getBoundingBox();

    const int count = std::max(0, last - first + 1);
    pageCount_ = (count + kStagesPerPage - 1) / kStagesPerPage;
    engine::LayerColor* strip =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, W * static_cast<float>(pageCount_), H);
    strip->setPosition(0, 0);
    addChild(strip, kStripTag, kStripTag);

    engine::Node* backMenu = getChildByTag(kBackMenuTag);
    const float gap = portrait ? kButtonGap : kLandscapeButtonGap;
    GridHeights grid{titleBox.getMinY(),
                           backMenu->getChildByTag(kBackItemTag)->getBoundingBox().size.height,
                           rowsPerPage_, gap};

    // Sideways, two rows of ten under the title: the buttons keep their shape and give up size
    // only as far as the width of ten and the height down to the bottom edge ask, so that every
    // one stays on the screen and its number readable. Upright pages have room to spare.
    engine::Vec2 stageScale = scale;
    const engine::SpriteFrame* face = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "main_select_stage_" + std::to_string(first) + ".png");
    if (!portrait && face && face->getOriginalSize().width > 0 && face->getOriginalSize().height > 0) {
        const engine::Size faceSize = face->getOriginalSize();
        const float columns = static_cast<float>(stagesPerRow_);
        const float byWidth = (W - 2 * kLandscapeSideMargin - (columns - 1) * gap) / (columns * faceSize.width);
        const float byHeight = grid.tallestButtonsAbove(kBottomMargin) / faceSize.height;
        const float fit = std::max(std::min({1.0f, byWidth, byHeight}), kSmallestFittingScale);
        stageScale = {fit, fit};

        // A sideways frame taller than a phone's (a tablet's) leaves room under the back button:
        // the title, the pages and the back button come down together until the room above the
        // title (under the top band) and the room under the back button are alike.
        const float roomBelow = grid.backY(faceSize.height * fit) - grid.backHeight / 2;
        const float roomAbove = H - ad - titleBox.getMaxY();
        if (roomBelow > roomAbove) {
            title->setPositionY(title->getPositionY() - (roomBelow - roomAbove) / 2);
            titleBox = title->getBoundingBox();
            grid.titleBottom = titleBox.getMinY();
        }
    }

    const int perPage = stagesPerRow_ * rowsPerPage_;
    float buttonHeight = 0;
    for (int page = 0; page < pageCount_; ++page) {
        const int remaining = count - perPage * page;
        const int rows = std::min(rowsPerPage_, (remaining + stagesPerRow_ - 1) / stagesPerRow_);
        for (int row = 0; row < rows; ++row) {
            const int buttons = std::min(stagesPerRow_, remaining - stagesPerRow_ * row);
            std::vector<engine::MenuItem*> items;
            float buttonWidth = 0;
            for (int k = 0; k < buttons; ++k) {
                const int stage = first + perPage * page + stagesPerRow_ * row + k;
                engine::MenuItemSprite* item = tintedItem(
                    "main_select_stage_" + std::to_string(stage) + ".png", "main_select_stage_lock.png",
                    [this](engine::Ref* sender) { gameStart(sender); });
                item->setScale(stageScale.x, stageScale.y);
                item->setTag(stage);
                item->setEnabled(stage <= unlockStage_);
                if (k == 0) {
                    buttonWidth = item->getBoundingBox().size.width;
                    buttonHeight = item->getBoundingBox().size.height;
                }
                items.push_back(item);
            }
            engine::Menu* rowMenu = engine::Menu::createWithArray(items);
            rowMenu->alignItemsHorizontallyWithPadding(gap);
            // A short row keeps its left edge in line with the full rows above it.
            const float shift = static_cast<float>(stagesPerRow_ - buttons) / 2.0f * (buttonWidth + gap);
            rowMenu->setPosition(W / 2 + static_cast<float>(page) * W - shift, grid.rowY(row, buttonHeight));
            const int tag = kFirstRowMenuTag + kRowsPerPage * page + row;
            strip->addChild(rowMenu, kFirstRowMenuTag, tag);
        }
    }

    backMenu->setPositionY(grid.backY(buttonHeight));

    // Upright the arrows flank the title, just under the top band; sideways, where the pages are a
    // wide frame across, they stand at the frame's two edges, level with the title.
    const float arrowY = portrait ? H - titleHeight / 2 - ad : titleBox.getMidY();
    struct Arrow {
        const char* frame;
        int itemTag;
        int menuTag;
        void (SelectStageLayer::*handler)(engine::Ref*);
        bool left;
    };
    for (const Arrow& arrow : {Arrow{"main_select_left.png", kLeftArrowItemTag, kLeftArrowMenuTag,
                                     &SelectStageLayer::tapLeft, true},
                               Arrow{"main_select_right.png", kRightArrowItemTag, kRightArrowMenuTag,
                                     &SelectStageLayer::tapRight, false}}) {
        const auto handler = arrow.handler;
        engine::MenuItemSprite* item = tintedItem(
            arrow.frame, nullptr, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        item->setTag(arrow.itemTag);
        item->setScale(scale.x, scale.y);
        const float halfWidth = item->getBoundingBox().size.width / 2;
        engine::Menu* menu = engine::Menu::create({item});
        const float fromTitle = halfWidth + 20.0f;
        const float fromEdge = halfWidth + kLandscapeSideMargin;
        const float x = portrait ? (arrow.left ? titleBox.getMinX() - fromTitle : titleBox.getMaxX() + fromTitle)
                                 : (arrow.left ? fromEdge : W - fromEdge);
        menu->setPosition(x, arrowY);
        addChild(menu, arrow.menuTag, arrow.menuTag);
    }

    setMenuItemVisible();
}

void SelectStageLayer::setMenuItemVisible() {
    auto* left = dynamic_cast<engine::Menu*>(getChildByTag(kLeftArrowMenuTag));
    auto* right = dynamic_cast<engine::Menu*>(getChildByTag(kRightArrowMenuTag));
    if (!left || !right || !getChildByTag(kStripTag)) return;
    const int page = getPageInView();
    const auto show = [](engine::Menu* menu, bool shown) {
        menu->setEnabled(shown);
        menu->setVisible(shown);
    };
    if (page == 0) {
        show(left, false);
        show(right, true);
    } else if (page == pageCount_ - 1) {
        show(left, true);
        show(right, false);
    } else {
        show(left, true);
        show(right, true);
    }
}

void SelectStageLayer::tapLeft(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    showOutCourseMenu();
}

void SelectStageLayer::tapRight(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    showInCourseMenu();
}

void SelectStageLayer::showOutCourseMenu() { slideStrip(frameSize().width); }

void SelectStageLayer::showInCourseMenu() { slideStrip(-frameSize().width); }

void SelectStageLayer::showPage(int page) {
    engine::Node* strip = getChildByTag(kStripTag);
    if (!strip || pageCount_ == 0) return;
    strip->setPositionX(-static_cast<float>(std::clamp(page, 0, pageCount_ - 1)) * frameSize().width);
    setMenuItemVisible();
}

int SelectStageLayer::getPageInView() const {
    const engine::Node* strip = getChildByTag(kStripTag);
    if (!strip) return 0;
    // Rounded rather than truncated: a strip that lands a hair short of a page after the eased
    // slide must not count as the page before.
    return static_cast<int>(std::lround(-strip->getPositionX() / frameSize().width));
}

int SelectStageLayer::rowMenuTagOfStage(int stage) const {
    const int index = stage - 1;
    const int page = index / kStagesPerPage;
    const int row = index % kStagesPerPage / stagesPerRow_;
    return kFirstRowMenuTag + kRowsPerPage * page + row;
}

void SelectStageLayer::slideStrip(float dx) {
    for (int tag : {kLeftArrowMenuTag, kRightArrowMenuTag}) {
        if (auto* arrow = dynamic_cast<engine::Menu*>(getChildByTag(tag))) arrow->setEnabled(false);
    }
    engine::Node* strip = getChildByTag(kStripTag);
    if (!strip) return;
    strip->runAction(engine::Sequence::create(
        {engine::EaseExponentialOut::create(engine::MoveBy::create(kSlideDuration, {dx, 0})),
         engine::CallFunc::create([this] { setMenuItemVisible(); })}));
}

void SelectStageLayer::gameStart(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    gameStartWithModeAndStageNumber(getGameMode(), item->getTag());
}

void SelectStageLayer::gameStartWithModeAndStageNumber(GameMode mode, int stage) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
        kSceneFadeDuration, GameScene::sceneWithGameMode(mode, stage)));
}

void SelectStageLayer::tapTitle(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kSceneFadeDuration, TitleLayer::scene()));
}

void SelectStageLayer::onEnter() {
    Layer::onEnter();
    onSceneEnter(SceneCode::StageSelect);
    SoundManager::getInstance()->playBackgroundMusic(SoundFile::TitleMusic, true);
}

void SelectStageLayer::onEnterTransitionDidFinish() { Layer::onEnterTransitionDidFinish(); }

void SelectStageLayer::onExit() { Layer::onExit(); }
