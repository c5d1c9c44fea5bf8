#include "GameLayer.h"

#include <climits>
#include <cmath>

#include "GameScene.h"
#include "InputLayer.h"
#include "ModelManager.h"
#include "PointObject.h"
#include "PrivateUserDefault.h"
#include "SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kFinishKey = "finishedGame";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

GameLayer* GameLayer::create() { return engine::createAutoreleased<GameLayer>(); }

bool GameLayer::init() {
    if (!Layer::init()) return false;

    GameScene* scene = GameScene::sharedGameScene();
    stageNumber_ = scene ? scene->getStageNumber() : 1;
    if (stageNumber_ == 0) stageNumber_ = 1;
    if (scene) scene->updateScore(stageNumber_);

    ModelManager::getInstance()->loadDataWithStage(stageNumber_);
    pickRadius_ = ModelManager::getInstance()->getPickRadius();
    addBackground();
    addFingerBar();
    strokeStarted_ = false;
    initMap();
    addFigure();
    addEffects();

    InputLayer* input = InputLayer::create();
    addChild(input, kTagInputLayer, kTagInputLayer);
    input->setTouchEnabled(true);
    input->setTouchDelegate(this);
    return true;
}

InputLayer* GameLayer::getInputLayer() const {
    return static_cast<InputLayer*>(getChildByTag(kTagInputLayer));
}

void GameLayer::initMap() { table_.build(ModelManager::getInstance()->getPoints()); }

bool GameLayer::checkCompleteStage() const { return table_.isComplete(); }

void GameLayer::touchBegan(engine::Vec2 location) {
    if (strokeStarted_) return;
    // Every point is looked at: when several are within reach the last one in index order wins.
    for (int i = 0; i < table_.size(); ++i) {
        if (location.distance(table_.position(i)) < pickRadius_) {
            currentPoint_ = i;
            currentPosition_ = table_.position(i);
            strokeStarted_ = true;
            engine::logPrint(engine::LogPriority::Debug, "GameLayer", "Begin Play.....");
            showStrokeStart(currentPosition_);
        }
    }
}

void GameLayer::touchMoved(engine::Vec2 location) {
    if (!strokeStarted_) return;
    followFinger(location);
    for (int j = 0; j < table_.size(); ++j) {
        if (location.distance(table_.position(j)) < pickRadius_ && table_.get(currentPoint_, j) > 0) {
            traceSegmentTo(j);
            return;   // one move extends the stroke by one segment at most
        }
    }
}

void GameLayer::traceSegmentTo(int next) {
    const engine::Vec2 nextPosition = table_.position(next);
    SoundManager::getInstance()->playSound(SoundFile::Kira);

    engine::DrawNode* segment = engine::DrawNode::create();
    addChild(segment, kTagSegment, kTagSegment);
    tracedSegments_.push_back(segment);
    segment->drawSegment(currentPosition_, nextPosition, kSegmentRadius, kTracedColor);

    table_.add(currentPoint_, next, -1);
    table_.add(next, currentPoint_, -1);
    resetFingerBarAt(nextPosition);
    pathStack_.push_back(currentPoint_);
    currentPoint_ = next;
    currentPosition_ = nextPosition;
    arrivalEffect_->setPosition(nextPosition);
    arrivalEffect_->resetSystem();

    if (checkCompleteStage()) {
        stageComplete_ = true;
        getInputLayer()->setTouchEnabled(false);
        schedule([this](float dt) { finishedGame(dt); }, kFinishDelay, kFinishKey);
    }
}

void GameLayer::finishedGame(float) {
    unschedule(kFinishKey);
    followEffect_->stopSystem();

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A missing key reads 0; anything below 1 can only come from a damaged store and counts as 1.
    int unlocked = store->getIntegerForKey(PrivateUserDefault::kStageNumberUnlockKey, 0);
    if (unlocked < 1) unlocked = 1;
    if (static_cast<unsigned>(stageNumber_) >= static_cast<unsigned>(unlocked) && unlocked < INT_MAX) {
        ++unlocked;
    }
    store->setIntegerForKey(PrivateUserDefault::kStageNumberUnlockKey, unlocked);

    if (GameScene* scene = GameScene::sharedGameScene()) scene->gameEnd(false);
}

void GameLayer::undoStep() {
    // Once the last segment is traced the result is on its way; the stroke is no longer the
    // player's to change.
    if (stageComplete_) return;
    if (pathStack_.empty() && tracedSegments_.empty()) {
        if (!strokeStarted_) return;
        SoundManager::getInstance()->playSound(SoundFile::Back);
        strokeStarted_ = false;
        hideFingerBar();
        followEffect_->stopSystem();
        return;
    }
    SoundManager::getInstance()->playSound(SoundFile::Back);
    const int previous = pathStack_.back();
    removeChild(tracedSegments_.back());
    tracedSegments_.pop_back();
    table_.add(previous, currentPoint_, 1);
    table_.add(currentPoint_, previous, 1);
    currentPoint_ = previous;
    currentPosition_ = table_.position(previous);
    resetFingerBarAt(currentPosition_);
    pathStack_.pop_back();
    followEffect_->setPosition(currentPosition_);
}

void GameLayer::resetGame() {
    if (!strokeStarted_ || stageComplete_) return;
    followEffect_->stopSystem();
    strokeStarted_ = false;
    SoundManager::getInstance()->playSound(SoundFile::Back);
    for (engine::DrawNode* segment : tracedSegments_) removeChild(segment);
    tracedSegments_.clear();
    pathStack_.clear();
    fingerBar_->setPercentage(0);
    fingerBar_->setPosition(engine::Vec2());
    fingerBar_->setVisible(false);
    initMap();
}

// --- drawing ----------------------------------------------------------------------------------

void GameLayer::addBackground() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("main_back_1.png");
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, kTagBackground, kTagBackground);
}

void GameLayer::addFingerBar() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    fingerBar_ = engine::ProgressBar::create(engine::Sprite::createWithSpriteFrameName("main_line_2.png"));
    fingerBar_->setMidpoint(engine::Vec2(0.0f, 0.5f));
    fingerBar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    fingerBar_->setPercentage(0);
    fingerBar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    fingerBar_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    fingerBar_->setRotation(0);
    addChild(fingerBar_, kTagFingerBar, kTagFingerBar);
}

void GameLayer::addFigure() {
    for (int i = 0; i < table_.size(); ++i) {
        for (int j = 0; j < table_.size(); ++j) {
            if (table_.get(i, j) != 1) continue;
            engine::DrawNode* segment = engine::DrawNode::create();
            segment->drawSegment(table_.position(i), table_.position(j), kSegmentRadius, kUntracedColor);
            addChild(segment, kTagSegment, kTagSegment);
            untracedSegments_.push_back(segment);
        }
    }
    for (const PointObject* point : ModelManager::getInstance()->getPoints()) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("main_point.png");
        marker->setPosition(point->getPointPosition());
        addChild(marker, kTagPointMarker, kTagPointMarker);
    }
}

void GameLayer::addEffects() {
    followEffect_ = engine::ParticleSystem::create("maingame_particleRepeat.plist");
    addChild(followEffect_, kTagFollowEffect, kTagFollowEffect);
    followEffect_->stopSystem();
    arrivalEffect_ = engine::ParticleSystem::create("circle.plist");
    addChild(arrivalEffect_, kTagArrivalEffect, kTagArrivalEffect);
    arrivalEffect_->stopSystem();
}

void GameLayer::showStrokeStart(engine::Vec2 position) {
    fingerBar_->setVisible(true);
    resetFingerBarAt(position);
    followEffect_->setPosition(position);
    followEffect_->resetSystem();
}

void GameLayer::followFinger(engine::Vec2 location) {
    followEffect_->setPosition(location);
    const float barWidth = fingerBar_->getSprite() ? fingerBar_->getSprite()->getContentSize().width : 0;
    const float distance = currentPosition_.distance(location);
    // Without an image the bar has no length to stretch.
    fingerBar_->setPercentage(barWidth > 0 ? 100.0f * distance / barWidth : 0.0f);
    const engine::Vec2 direction = location - currentPosition_;
    fingerBar_->setRotation(-std::atan2(direction.y, direction.x) * kDegreesPerRadian);
}

void GameLayer::resetFingerBarAt(engine::Vec2 position) {
    fingerBar_->setPercentage(0);
    fingerBar_->setPosition(position);
}

void GameLayer::hideFingerBar() {
    fingerBar_->setPercentage(0);
    fingerBar_->setVisible(false);
}
