/*
 * Turns single touches into the start of play and, after that, into calls on the delegate. The
 * first finger lifted starts the game scene; from then until the game is over, each touch is
 * passed on as a location, followed by the window half it lies in and, for moves, the distance
 * covered. Touches outside play are still claimed but don't reach the delegate.
 */
#include "InputLayer.h"

#include "GameScene.h"
#include "TouchDelegate.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

InputLayer* InputLayer::create() { return engine::createAutoreleased<InputLayer>(); }

bool InputLayer::init() {
    if (!Layer::init()) return false;
    playStarted_ = false;
    touchStatus_ = TouchStatusNone;
    lastTouchLocation_ = engine::Vec2();
    delegate_ = nullptr;
    setTouchEnabled(true);
    return true;
}

// The listener's callbacks hold a bare pointer to this layer, so it has to be removed before the
// layer is gone.
InputLayer::~InputLayer() { setTouchEnabled(false); }

void InputLayer::setTouchEnabled(bool enabled) {
    // Repeated calls with the same value do nothing, so one listener at most is registered.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (enabled) {
        if (listener_) return;
        listener_ = engine::EventListenerTouchOneByOne::create();
        // A claimed touch goes no further, so listeners behind this layer don't see it.
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return onTouchBegan(touch);
        };
        listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
        listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
        // A cancelled touch is claimed but not acted on.
        listener_->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
        // Listeners follow the drawing order, so nodes in front of the board, such as the buttons,
        // are offered a touch first.
        dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    } else if (listener_) {
        dispatcher->removeEventListener(listener_.get());
        listener_.reset();
    }
}

// Both flags are needed: playStarted_ records that this layer's own tap began play, the scene's
// flags that play is running and not over. Without a scene the answer is no.
bool InputLayer::isInGame() const {
    const GameScene* scene = GameScene::sharedGameScene();
    return playStarted_ && scene && scene->getIsGameStart() && !scene->getIsGameOver();
}

bool InputLayer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    if (isInGame()) {
        if (delegate_) delegate_->touchBegan(location);
        setTouchStatus(location, true);
    }
    // Claimed even before play: otherwise the end of the touch would not arrive, and that is what
    // starts the game.
    return true;
}

void InputLayer::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    if (!isInGame()) return;
    if (delegate_) delegate_->touchMoved(location);
    setTouchStatus(location, true);
    setTouchMoved(location);
}

void InputLayer::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    if (isInGame()) {
        if (delegate_) delegate_->touchEnded(location);
        // The stroke's end sets the status to none, whichever half the finger was on.
        setTouchStatus(location, false);
    } else if (!playStarted_) {
        if (GameScene* scene = GameScene::sharedGameScene()) {
            playStarted_ = true;
            scene->gameStart();
        }
    }
}

// In a window 640 wide, x = 320 still counts as left and 321 as right. The delegate is given the
// status on every call, but changeTouchStatus follows only when it differs from the last one.
void InputLayer::setTouchStatus(engine::Vec2 location, bool down) {
    TouchStatus status = TouchStatusNone;
    if (down) {
        const float halfWidth = engine::Director::getInstance()->getWinSize().width / 2.0f;
        status = location.x <= halfWidth ? TouchStatusLeft : TouchStatusRight;
    }
    if (delegate_) delegate_->setTouchStatus(status);
    if (status == touchStatus_) return;
    touchStatus_ = status;
    if (delegate_) delegate_->changeTouchStatus(status);
}

void InputLayer::setTouchMoved(engine::Vec2 location) {
    // A zero location means that no move has been seen yet, so the first one reports no distance.
    // After that, going from (100, 50) to (103, 48) reports (3, -2).
    const engine::Vec2 delta =
        lastTouchLocation_.isZero() ? engine::Vec2() : location - lastTouchLocation_;
    lastTouchLocation_ = location;
    if (delegate_) delegate_->changeTouchMoved(delta);
}
