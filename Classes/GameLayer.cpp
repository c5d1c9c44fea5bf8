/*
 * Runs the board of one stage: it turns the finger's path into traced segments and, once the
 * figure is complete, records the progress and ends the game. The input layer passes touches to
 * touchBegan and touchMoved, which ask the stroke model what they reach; the model holds the
 * rules, and this layer only draws what it accepts. tracedSegments_ follows the model's stroke,
 * one drawn node for each accepted step, so undo and reset must change both. init loads the stage
 * data before it builds the model, and the model before it draws the figure. A stroke can also be
 * replayed from a list of points, through the same model.
 */
#include "GameLayer.h"

#include <climits>
#include <cmath>

#include "GameScene.h"
#include "InputLayer.h"
#include "ModelManager.h"
#include "PointObject.h"
#include "PrivateUserDefault.h"
#include "SoundManager.h"
#include "Utils/GameViewHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace {

// Names the scheduled call, so that finishedGame can cancel exactly the one that started it.
constexpr const char* kFinishKey = "finishedGame";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

GameLayer* GameLayer::create() { return engine::createAutoreleased<GameLayer>(); }

bool GameLayer::init() {
    if (!Layer::init()) return false;

    GameScene* scene = GameScene::sharedGameScene();
    // Without a game scene the board falls back to stage 1, and a scene that reports 0 gets stage
    // 1 too.
    stageNumber_ = scene ? scene->getStageNumber() : 1;
    if (stageNumber_ == 0) stageNumber_ = 1;
    // The stage number itself is given to the scene as the score.
    if (scene) scene->updateScore(stageNumber_);

    ModelManager::getInstance()->loadDataWithStage(stageNumber_);
    addBackground();
    addFingerBar();
    // Needs the stage data loaded above, and must come before addFigure, which draws from the
    // model's table.
    initMap();
    addFigure();
    addEffects();

    // Added last, because the touch callbacks use the finger bar, the effects and the model
    // without checking that they are there.
    InputLayer* input = InputLayer::create();
    addChild(input, kTagInputLayer, kTagInputLayer);
    input->setTouchEnabled(true);
    input->setTouchDelegate(this);
    return true;
}

InputLayer* GameLayer::getInputLayer() const {
    return static_cast<InputLayer*>(getChildByTag(kTagInputLayer));
}

void GameLayer::initMap() {
    const ModelManager* models = ModelManager::getInstance();
    // Copied in the order of the stage's points, so that an index in the segment table means the
    // same point as in the model manager.
    std::vector<engine::Vec2> positions;
    positions.reserve(models->getPoints().size());
    for (const auto& point : models->getPoints()) positions.push_back(point->getPointPosition());
    model_ = StrokeModel(models->getStagePoints(), std::move(positions), models->getPickRadius());
}

bool GameLayer::checkCompleteStage() const { return model_.table().isComplete(); }

void GameLayer::touchBegan(engine::Vec2 location) {
    // A result of 0 means that no stroke began at this place; the bar and the effect then stay as
    // they are.
    const int within = model_.begin(location);
    for (int k = 0; k < within; ++k) {
        engine::logPrint(engine::LogPriority::Debug, "GameLayer", "Begin Play.....");
    }
    if (within > 0) showStrokeStart(model_.currentPosition());
}

void GameLayer::touchMoved(engine::Vec2 location) {
    if (!model_.isStrokeStarted()) return;
    // Before extend, so the bar still stretches from the point the stroke stands on.
    followFinger(location);
    // Kept now because extend moves the current position on; the new segment needs both ends.
    const engine::Vec2 from = model_.currentPosition();
    // A negative result means no new point was reached, which leaves only the bar and the effect
    // following the finger.
    if (model_.extend(location) < 0) return;

    const engine::Vec2 to = model_.currentPosition();
    SoundManager::getInstance()->playSound(SoundFile::Kira);
    drawTracedSegment(from, to);
    resetFingerBarAt(to);
    arrivalEffect_->setPosition(to);
    arrivalEffect_->resetSystem();

    if (checkCompleteStage()) {
        // Touches are switched off during the wait for finishedGame, so nothing more is traced on
        // a complete figure.
        getInputLayer()->setTouchEnabled(false);
        schedule([this](float dt) { finishedGame(dt); }, kFinishDelay, kFinishKey);
    }
}

// Replays the saved points through the model, so they are held to the same rules as a finger. The
// list {2, 0, 3} begins at point 2 and draws two segments, 2 to 0 and 0 to 3. No sound or arrival
// effect is played. An empty list, or a stroke already under way, leaves the board alone.
void GameLayer::restoreStroke(const std::vector<int>& points) {
    if (points.empty() || model_.isStrokeStarted()) return;
    const SegmentTable& table = model_.table();
    const auto onBoard = [&](int point) { return point >= 0 && point < table.size(); };
    // The range check comes first, since table.position must not be asked for a point outside the
    // table. The last test makes sure that the stroke began at the wanted point and not at another
    // one.
    if (!onBoard(points[0]) || model_.begin(table.position(points[0])) == 0 || model_.currentPoint() != points[0]) {
        engine::logPrint(engine::LogPriority::Warn, "GameLayer", "the stroke brought back does not begin on the board");
        model_.reset();
        return;
    }
    showStrokeStart(model_.currentPosition());
    for (size_t step = 1; step < points.size(); ++step) {
        const engine::Vec2 from = model_.currentPosition();
        // An unknown point or a step the model answers differently ends the replay; the segments
        // drawn so far stay.
        if (!onBoard(points[step]) || model_.extend(table.position(points[step])) != points[step]) {
            engine::logPrint(engine::LogPriority::Warn, "GameLayer", "the stroke brought back stops at its step %zu", step);
            break;
        }
        drawTracedSegment(from, model_.currentPosition());
    }
    resetFingerBarAt(model_.currentPosition());
    // A replay can bring back a finished figure. No further touch would complete it, so the ending
    // is scheduled here as well.
    if (checkCompleteStage()) {
        getInputLayer()->setTouchEnabled(false);
        schedule([this](float dt) { finishedGame(dt); }, kFinishDelay, kFinishKey);
    }
}

void GameLayer::finishedGame(float) {
    // The scheduled call is cancelled on its first run, so the stage is finished once.
    unschedule(kFinishKey);
    followEffect_->stopSystem();

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A missing key reads 0; anything below 1 can only come from a damaged store and counts as 1.
    int unlocked = store->getIntegerForKey(PrivateUserDefault::kStageNumberUnlockKey, 0);
    if (unlocked < 1) unlocked = 1;
    // Only the newest stage unlocks another, and by one. With 5 unlocked, finishing stage 5 stores
    // 6, while finishing stage 3 leaves 5. On a new store, finishing stage 1 counts 0 as 1 and
    // stores 2. The limit keeps the increment from overflowing.
    if (static_cast<unsigned>(stageNumber_) >= static_cast<unsigned>(unlocked) && unlocked < INT_MAX) {
        ++unlocked;
    }
    store->setIntegerForKey(PrivateUserDefault::kStageNumberUnlockKey, unlocked);

    // Comes after the store is written, so the new unlock is already in it when the scene ends the
    // game.
    if (GameScene* scene = GameScene::sharedGameScene()) scene->gameEnd(false);
}

void GameLayer::undoStep() {
    // Once the last segment is traced the result is on its way; the model no longer changes.
    switch (model_.undo()) {
        case StrokeModel::Undone::Nothing:
            return;
        // Only the starting point was left, so there is no segment to remove; the bar and the
        // effect go away until a new stroke begins.
        case StrokeModel::Undone::StrokeLifted:
            SoundManager::getInstance()->playSound(SoundFile::Back);
            hideFingerBar();
            followEffect_->stopSystem();
            return;
        case StrokeModel::Undone::Segment:
            SoundManager::getInstance()->playSound(SoundFile::Back);
            // The drawn node and its list entry go together. If one stayed, the end of the list
            // would no longer be the model's last segment at the next undo. The model has already
            // stepped back, so its current position is the earlier point.
            removeChild(tracedSegments_.back());
            tracedSegments_.pop_back();
            resetFingerBarAt(model_.currentPosition());
            followEffect_->setPosition(model_.currentPosition());
            return;
    }
}

void GameLayer::resetGame() {
    // Does nothing before a stroke begins, or once the figure is complete and finishedGame is on
    // its way.
    if (!model_.isStrokeStarted() || model_.isComplete()) return;
    followEffect_->stopSystem();
    SoundManager::getInstance()->playSound(SoundFile::Back);
    // Only the traced segments are removed; the untraced figure beneath them stays for the next
    // attempt.
    for (engine::DrawNode* segment : tracedSegments_) removeChild(segment);
    tracedSegments_.clear();
    fingerBar_->setPercentage(0);
    fingerBar_->setPosition(engine::Vec2());
    fingerBar_->setVisible(false);
    // Last, as the table was always rebuilt: a broken stage file tells its faults after the sound.
    model_.reset();
}

// --- drawing ----------------------------------------------------------------------------------

void GameLayer::addBackground() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The upright picture would leave plain bands at the sides of a sideways window.
    const bool upright = GameViewHelper::isOrientationPortrait();
    engine::Sprite* background =
        engine::Sprite::createWithSpriteFrameName(upright ? "main_back_1.png" : "main_back_wide.png");
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, kTagBackground, kTagBackground);
}

void GameLayer::addFingerBar() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    fingerBar_ = engine::ProgressBar::create(engine::Sprite::createWithSpriteFrameName("main_line_2.png"));
    // The bar fills from its left end along its length only. With the anchor at the same end, it
    // can be placed on the current point and turned around it towards the finger.
    fingerBar_->setMidpoint(engine::Vec2(0.0f, 0.5f));
    fingerBar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    fingerBar_->setPercentage(0);
    fingerBar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    fingerBar_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    fingerBar_->setRotation(0);
    addChild(fingerBar_, kTagFingerBar, kTagFingerBar);
}

void GameLayer::drawTracedSegment(engine::Vec2 from, engine::Vec2 to) {
    engine::DrawNode* segment = engine::DrawNode::create();
    addChild(segment, kTagSegment, kTagSegment);
    // Traced and untraced segments share one tag, so the list is what tells them apart for undo
    // and reset.
    tracedSegments_.push_back(segment);
    segment->drawSegment(from, to, kSegmentRadius, kTracedColor);
}

void GameLayer::addFigure() {
    const SegmentTable& table = model_.table();
    for (int i = 0; i < table.size(); ++i) {
        for (const SegmentTable::Entry& entry : table.row(i)) {
            const int j = entry.column;
            // Only entries with a count of exactly 1 are drawn.
            if (entry.count != 1) continue;
            engine::DrawNode* segment = engine::DrawNode::create();
            segment->drawSegment(table.position(i), table.position(j), kSegmentRadius, kUntracedColor);
            addChild(segment, kTagSegment, kTagSegment);
            untracedSegments_.push_back(segment);
        }
    }
    // Points stand at least two reaches apart; a fitted board's shorter reach shrinks the markers
    // as far as needed to keep neighbours from covering each other (upright they keep their size).
    const float markerSpan = 2 * model_.pickRadius();
    for (const auto& point : ModelManager::getInstance()->getPoints()) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("main_point.png");
        marker->setPosition(point->getPointPosition());
        const float width = marker->getContentSize().width;
        // With a reach of 12 the span is 24: a marker 32 wide is scaled to 0.75, while one 20 wide
        // keeps its size. The test also keeps a width of 0 out of the division.
        if (width > markerSpan) marker->setScale(markerSpan / width);
        addChild(marker, kTagPointMarker, kTagPointMarker);
    }
}

void GameLayer::addEffects() {
    followEffect_ = engine::ParticleSystem::create("maingame_particleRepeat.plist");
    addChild(followEffect_, kTagFollowEffect, kTagFollowEffect);
    // Both effects are stopped right after they are created; they run only once a stroke or an
    // arrival resets them.
    followEffect_->stopSystem();
    arrivalEffect_ = engine::ParticleSystem::create("circle.plist");
    addChild(arrivalEffect_, kTagArrivalEffect, kTagArrivalEffect);
    arrivalEffect_->stopSystem();
}

// Shared by touchBegan and restoreStroke, so a stroke brought back starts with the same bar and
// effect as a new one.
void GameLayer::showStrokeStart(engine::Vec2 position) {
    fingerBar_->setVisible(true);
    resetFingerBarAt(position);
    followEffect_->setPosition(position);
    followEffect_->resetSystem();
}

void GameLayer::followFinger(engine::Vec2 location) {
    followEffect_->setPosition(location);
    const float barWidth = fingerBar_->getSprite() ? fingerBar_->getSprite()->getContentSize().width : 0;
    const engine::Vec2 current = model_.currentPosition();
    const float distance = current.distance(location);
    // Without an image the bar has no length to stretch.
    fingerBar_->setPercentage(barWidth > 0 ? 100.0f * distance / barWidth : 0.0f);
    const engine::Vec2 direction = location - current;
    // atan2 gives the angle counter-clockwise in radians, while the rotation is set clockwise in
    // degrees, hence the minus sign. A finger straight above the point gives 90 degrees and a
    // rotation of -90.
    fingerBar_->setRotation(-std::atan2(direction.y, direction.x) * kDegreesPerRadian);
}

// Empties the bar before it moves, so it does not show its old length at the new point; the next
// finger move stretches it again.
void GameLayer::resetFingerBarAt(engine::Vec2 position) {
    fingerBar_->setPercentage(0);
    fingerBar_->setPosition(position);
}

void GameLayer::hideFingerBar() {
    fingerBar_->setPercentage(0);
    fingerBar_->setVisible(false);
}
