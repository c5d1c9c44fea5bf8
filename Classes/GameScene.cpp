#include "GameScene.h"

#include <string>

#include "ClearLayer.h"
#include "GameLayer.h"
#include "HostBridge.h"
#include "InputLayer.h"
#include "MenuItemSpriteFrame.h"
#include "PauseLayer.h"
#include "PrivateUserDefault.h"
#include "SoundManager.h"
#include "TitleLayer.h"
#include "Utils/BoardMapping.h"
#include "Utils/FontTable.h"
#include "Utils/GameViewHelper.h"
#include "Utils/StageNumbers.h"
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

namespace {

// Not owned. Set in init and cleared by the destructor; the input layer reaches the running play
// through it.
GameScene* sharedScene = nullptr;

constexpr const char* kClockUpdateKey = "clockUpdate";
constexpr int kBestPointRanks = 3;
constexpr float kHudButtonPadding = 6.0f;
constexpr float kHudMenuX = 80.0f;
// The sideways column, in the points of a full-size column: the caption's middle and the score's
// foot below the top edge, the room kept under the score, and the text's inset from the sides.
constexpr float kColumnCaptionDrop = 14.0f;
constexpr float kColumnScoreDrop = 54.0f;
constexpr float kColumnScoreGap = 6.0f;
constexpr float kColumnTextInset = 6.0f;

std::string scoreText(int score) { return std::to_string(score) + StageNumbers::kScoreUnit; }

}  // namespace

// If the layer can't be created, the caller still gets a scene, but an empty one.
engine::Scene* GameScene::sceneWithGameMode(GameMode mode, int stage) {
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* layer = createWithGameMode(mode, stage)) scene->addChild(layer);
    return scene;
}

GameScene* GameScene::createWithGameMode(GameMode mode, int stage) {
    return engine::createAutoreleased<GameScene>(mode, stage);
}

GameScene* GameScene::sharedGameScene() { return sharedScene; }

// The rank is passed on unchecked. A value outside the two modes reads as 0.
int GameScene::getBestPoint(GameMode mode, int rank) {
    switch (mode) {
        case GameModeNormal: return PrivateUserDefault::getNormalBestScore(rank);
        case GameModePremium: return PrivateUserDefault::getPremiumBestScore(rank);
    }
    return 0;
}

// A value outside the two modes writes nothing.
void GameScene::setBestPoint(GameMode mode, int rank, int value) {
    switch (mode) {
        case GameModeNormal: PrivateUserDefault::setNormalBestScore(rank, value); break;
        case GameModePremium: PrivateUserDefault::setPremiumBestScore(rank, value); break;
    }
}

bool GameScene::init(GameMode mode, int stage) {
    if (!Layer::init()) return false;
    // The board asks the shared scene for its stage while it is built below.
    sharedScene = this;
    gameMode_ = mode;
    stageNumber_ = stage;
    score_ = 0;
    isGameStart_ = false;
    isGameOver_ = false;

    layOutHud();
    addChild(GameLayer::create(), kTagGameLayer, kTagGameLayer);
    runAction(engine::Sequence::create({engine::CallFunc::create([this] { gameTapStart(); })}));
    setKeyboardEnabled(true);
    return true;
}

// A keyboard's way to the band's buttons: each key does what its button does, and only while the
// buttons answer (from the first tap until the stage is cleared, not under the pause overlay).
void GameScene::onKeyReleased(engine::KeyCode key, engine::EventKeyboard*) {
    engine::Menu* buttons = getPauseMenu();
    if (!buttons || !buttons->isEnabled()) return;
    switch (key) {
        case engine::KeyCode::KEY_P:
        case engine::KeyCode::SPACE: pauseTouched(this); break;
        case engine::KeyCode::KEY_U:
        case engine::KeyCode::BACKSPACE: undoTouched(this); break;
        case engine::KeyCode::KEY_R: resetTouched(this); break;
        default: break;
    }
}

GameScene::~GameScene() {
    // A newer scene may have taken the pointer before this one is destroyed, as when one play
    // replaces another; its entry must then stay.
    if (sharedScene == this) sharedScene = nullptr;
}

void GameScene::layOutHud() {
    if (GameViewHelper::isOrientationPortrait()) {
        layOutHudBand();
    } else {
        layOutHudColumn();
    }
    // Nothing answers before the first tap.
    getPauseMenu()->setEnabled(false);
}

engine::Menu* GameScene::addHudMenu() {
    const auto button = MenuItemSpriteFrame::createPushButton;
    engine::Menu* menu = engine::Menu::create({
        button("main_frame_pause.png", [this](engine::Ref* sender) { pauseTouched(sender); }),
        button("main_frame_undo.png", [this](engine::Ref* sender) { undoTouched(sender); }),
        button("main_btn_restart.png", [this](engine::Ref* sender) { resetTouched(sender); }),
    });
    addChild(menu, kTagHudMenu, kTagHudMenu);
    return menu;
}

engine::Label* GameScene::addHudLabel(const std::string& text, engine::Vec2 anchor, int tag) {
    engine::Label* label =
        engine::Label::createWithBMFont(kFontTable[2], text, engine::TextHAlignment::LEFT, 0);
    label->setAnchorPoint(anchor);
    addChild(label, tag, tag);
    return label;
}

void GameScene::layOutHudBand() {
    // Laid out against the window, not the visible rectangle.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float w = window.width;
    const float h = window.height;

    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_back_2.png");
    bar->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    bar->setPosition(w, h);
    addChild(bar, kTagHudBar, kTagHudBar);
    const engine::Rect barBox = bar->getBoundingBox();

    addHudLabel("STAGE", engine::Vec2(1.0f, 0.5f), kTagStageCaption)
        ->setPosition(w - 20, barBox.getMaxY() - 5);
    addHudLabel(scoreText(0), engine::Vec2(0.5f, 0.0f), kTagScoreLabel)
        ->setPosition(w - 55, barBox.getMinY() + 10);

    engine::Menu* menu = addHudMenu();
    menu->setPosition(kHudMenuX, barBox.getMidY());
    menu->alignItemsHorizontallyWithPadding(kHudButtonPadding);
}

void GameScene::layOutHudColumn() {
    // The column keeps its size on every window the screens are laid out for at full size, and
    // shrinks with them on a shorter one (a phone wider than 16:9), so its buttons stay in it.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float scale = GameViewHelper::computeScreenFrame(window).scale;
    const float column = hudColumnWidth(window);
    const float middleX = window.width - column / 2;

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("main_back_column.png");
    panel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    panel->setPosition(window.width, window.height / 2);
    panel->setScale(scale);
    addChild(panel, kTagHudBar, kTagHudBar);

    engine::Label* caption = addHudLabel("STAGE", engine::Vec2(0.5f, 0.5f), kTagStageCaption);
    caption->setPosition(middleX, window.height - kColumnCaptionDrop * scale);
    caption->setScale(scale);
    const float scoreBottom = window.height - kColumnScoreDrop * scale;
    addHudLabel(scoreText(0), engine::Vec2(0.5f, 0.0f), kTagScoreLabel)
        ->setPosition(middleX, scoreBottom);
    fitScoreLabel();

    // The buttons stand one above another, in the middle of the column's room under the score.
    engine::Menu* menu = addHudMenu();
    menu->alignItemsVerticallyWithPadding(kHudButtonPadding);
    menu->setScale(scale);
    menu->setPosition(middleX, (scoreBottom - kColumnScoreGap * scale) / 2);
}

void GameScene::fitScoreLabel() {
    engine::Label* label = getScoreLabel();
    if (!label || GameViewHelper::isOrientationPortrait()) return;
    // "100stages" is wider than the column: the score shrinks to the column's width.
    const float scale = GameViewHelper::computeScreenFrame(engine::Director::getInstance()->getWinSize()).scale;
    const float width = label->getContentSize().width;
    const float room = kHudColumnWidth - 2 * kColumnTextInset;
    label->setScale(scale * (width > room ? room / width : 1.0f));
}

void GameScene::onEnter() {
    Layer::onEnter();
    onSceneEnter(SceneCode::Game);
    SoundManager::getInstance()->playBackgroundMusic(SoundFile::InGameMusic, true);
    if (pauseOnEnter_) {
        pauseOnEnter_ = false;
        pauseGame();
    }
}

void GameScene::restorePlay(const std::vector<int>& stroke, bool paused) {
    if (InputLayer* input = getInputLayer()) input->markPlayStarted();
    gameStart();
    if (GameLayer* board = getGameLayer()) board->restoreStroke(stroke);
    // A stroke that completes the figure finishes as it did before the relaunch; no pause then.
    pauseOnEnter_ = paused && !isBoardComplete();
}

// The cast is unchecked: the tag must belong to a GameLayer and to no other child. Without such a
// child the answer is null, which the callers test for.
GameLayer* GameScene::getGameLayer() const {
    return static_cast<GameLayer*>(getChildByTag(kTagGameLayer));
}

InputLayer* GameScene::getInputLayer() const {
    GameLayer* board = getGameLayer();
    return board ? board->getInputLayer() : nullptr;
}

engine::Label* GameScene::getScoreLabel() const {
    return static_cast<engine::Label*>(getChildByTag(kTagScoreLabel));
}

engine::Menu* GameScene::getPauseMenu() const {
    return static_cast<engine::Menu*>(getChildByTag(kTagHudMenu));
}

bool GameScene::isBoardComplete() const {
    GameLayer* board = getGameLayer();
    return board && board->isStageComplete();
}

void GameScene::gameTapStart() {
    // A tap that ended before the first frame has already begun play: no overlay to show then.
    if (isGameStart_) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 middle(window.width / 2, window.height / 2);

    engine::LayerColor* dim =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, window.width, window.height);
    dim->setPosition(0, 0);
    addChild(dim, kTagTapDimLayer, kTagTapDimLayer);

    // A window shorter than the screens are made for shows the picture and its prompt at the
    // scale the screens are shown at, so that the prompt stays inside the top edge.
    const float scale = GameViewHelper::getScreenFrame().scale;
    engine::Sprite* rules = engine::Sprite::createWithSpriteFrameName("help_help.png");
    rules->setScale(scale);
    addChild(rules, kTagRulesPicture, kTagRulesPicture);
    engine::Sprite* prompt = engine::Sprite::createWithSpriteFrameName("main_taptostart.png");
    prompt->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    prompt->setScale(scale);
    addChild(prompt, kTagTapPrompt, kTagTapPrompt);

    if (GameViewHelper::isOrientationPortrait()) {
        rules->setPosition(middle);
    } else {
        // Sideways the picture and its prompt stand together in the middle of the board, clear
        // of the heads-up column.
        const float promptHeight = prompt->getContentSize().height * scale;
        rules->setPosition((window.width - hudColumnWidth(window)) / 2, middle.y - promptHeight / 2);
    }
    prompt->setPosition(rules->getPositionX(), rules->getBoundingBox().getMaxY());
    prompt->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::FadeIn::create(0.5f),
        engine::DelayTime::create(1.0f),
        engine::FadeOut::create(0.5f),
        engine::DelayTime::create(1.0f),
    })));
}

void GameScene::gameStart() {
    // The overlay may not exist yet when the tap comes before gameTapStart has run, so each part
    // is looked up before it is removed.
    for (int tag : {kTagTapPrompt, kTagRulesPicture, kTagTapDimLayer}) {
        if (getChildByTag(tag)) removeChildByTag(tag, true);
    }
    scheduleUpdate();
    schedule([this](float dt) { clockUpdate(dt); }, 1.0f / 60.0f, kClockUpdateKey);
    if (GameLayer* board = getGameLayer()) board->gameStart();
    getPauseMenu()->setEnabled(true);
    // From here on isInGame in the input layer can hold, and a gameTapStart that runs late returns
    // at once.
    isGameStart_ = true;
}

// Play is untimed: the per-frame update and the clock run during play but change nothing.
void GameScene::update(float) {}

void GameScene::clockUpdate(float) {}

void GameScene::updateScore(int value) {
    if (getScore() >= value) return;
    score_ = value;
    if (engine::Label* label = getScoreLabel()) label->setString(scoreText(score_));
    fitScoreLabel();
}

void GameScene::pauseTouched(engine::Ref*) {
    // Once the last segment is traced the finish is under way, and the pause button must not hold
    // it up.
    if (isBoardComplete()) return;
    SoundManager* sound = SoundManager::getInstance();
    // Pausing comes before the button sound; the other way round, the sound would be paused with
    // the rest.
    sound->pauseAllSound();
    sound->playSound(SoundFile::Enter);
    pauseGame();
}

void GameScene::undoTouched(engine::Ref*) {
    if (GameLayer* board = getGameLayer()) board->undoStep();
}

void GameScene::resetTouched(engine::Ref*) {
    if (GameLayer* board = getGameLayer()) board->resetGame();
}

// Can be called again while paused: the overlay is added just once. Buttons and board touches are
// switched off so that the overlay alone answers, and stopping the director holds back actions and
// timers. restartTouched undoes these steps.
void GameScene::pauseGame() {
    onSceneEnter(SceneCode::Pause);
    if (!getChildByTag(kTagPauseLayer)) {
        if (PauseLayer* overlay = PauseLayer::create(this)) {
            addChild(overlay, kTagPauseLayer, kTagPauseLayer);
        }
    }
    getPauseMenu()->setEnabled(false);
    if (InputLayer* input = getInputLayer()) input->setTouchEnabled(false);
    engine::Director::getInstance()->pause();
    SoundManager::getInstance()->pauseBackgroundMusic();
}

// Continues the paused play; in spite of the name, neither the board nor the score is reset.
void GameScene::restartTouched() {
    SoundManager* sound = SoundManager::getInstance();
    sound->playSound(SoundFile::Enter);
    engine::Director::getInstance()->resume();
    sound->resumeBackgroundMusic();
    getPauseMenu()->setEnabled(true);
    // A board whose last segment is traced keeps its touches off while the finish runs.
    if (InputLayer* input = getInputLayer(); input && !isBoardComplete()) input->setTouchEnabled(true);
}

void GameScene::titleTouched() {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    // This also drops a gameClear still waiting out its delay, which would otherwise save a result
    // and replace the scene after the player has left.
    stopAllActions();
    unscheduleUpdate();
    // Makes the input layer stop passing touches to the board during the fade, and a late gameEnd
    // return at once.
    isGameOver_ = true;
    engine::Director* director = engine::Director::getInstance();
    // A paused director would not advance the fade, so it is resumed before the scene is replaced.
    director->resume();
    director->replaceScene(engine::TransitionFade::create(kTitleFadeDuration, TitleLayer::scene()));
}

void GameScene::moreAppsTouched() {
    SoundManager::getInstance()->playSound(SoundFile::Enter);
    launchWebView(kMakerAppInfoPageUrl);
    reportFlurryWithEvent("P_QUORIN_APPS");
}

// The argument is ignored. The flag lets one call through, so a repeated report can't schedule a
// second gameClear; it also shuts the board off from touches during the delay.
void GameScene::gameEnd(bool) {
    if (isGameOver_) return;
    isGameOver_ = true;
    getPauseMenu()->setEnabled(false);
    SoundManager::getInstance()->stopBackgroundMusic();
    // Called at the start of the delay, ahead of the result screen that gameClear builds.
    ClearLayer::addSheets(stageNumber_);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kClearDelay),
        engine::CallFunc::create([this] { gameClear(); }),
    }));
}

void GameScene::gameClear() {
    SoundManager::getInstance()->stopAllSound();
    unschedule(kClockUpdateKey);
    unscheduleUpdate();
    isGameOver_ = true;
    getPauseMenu()->setEnabled(false);
    if (InputLayer* input = getInputLayer()) input->setTouchEnabled(false);
    // The score goes to leaderboard 1 whichever mode was played.
    rankingReportScore(score_, 1);
    // The ranking and the play count that the result screen adds as it is built are saved as one:
    // one durable save in this frame instead of two, and a crash leaves both or neither.
    engine::KeyValueStore::WriteGroup resultWrites;
    // Ranked before the result screen is built, so that the stored list already holds this score
    // by then. Both calls must stay inside the lifetime of the write group above.
    insertBestPoint(gameMode_, score_);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
        kResultFadeDuration, ClearLayer::sceneWithResult(gameMode_, score_)));
}

// With 900, 700, 500 stored, a score of 800 passes rank 1 and stops at rank 2. The 700 moves to
// rank 3, the 500 drops out, and the list becomes 900, 800, 700.
bool GameScene::insertBestPoint(GameMode mode, int score) {
    if (mode != GameModeNormal && mode != GameModePremium) return false;
    // The search goes past equal values, so a tie ranks below the older score, and a score equal
    // to the third best is not stored at all.
    int rank = 1;
    while (rank <= kBestPointRanks && getBestPoint(mode, rank) >= score) ++rank;
    if (rank > kBestPointRanks) return false;

    // The score takes rank `rank`; everything from there down moves one rank lower and the last
    // value drops out. The ranks are saved together: a crash between two of them would leave a
    // list no clear could make, and a score lost for good.
    engine::KeyValueStore::WriteGroup ranking;
    // Read before rank `rank` is overwritten; the loop then carries each old value down one place.
    int displaced = getBestPoint(mode, rank);
    setBestPoint(mode, rank, score);
    for (int lower = rank + 1; lower <= kBestPointRanks; ++lower) {
        const int value = getBestPoint(mode, lower);
        setBestPoint(mode, lower, displaced);
        displaced = value;
    }
    engine::KeyValueStore::getInstance()->flush();
    return true;
}
