#include "ModalLayer.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

ModalLayer::~ModalLayer() { removeTouchListener(); }

void ModalLayer::onEnter() {
    Layer::onEnter();
    removeTouchListener();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touchListener_->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
}

void ModalLayer::onExit() {
    removeTouchListener();
    Layer::onExit();
}

void ModalLayer::removeTouchListener() {
    if (!touchListener_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

bool ModalLayer::onTouchBegan(engine::Touch*) { return true; }

void ModalLayer::menuCloseCallBack(engine::Ref*) {
    // Called from inside one of the layer's own menus: keep the layer alive until the end of the
    // frame so that the menu finishes handling the touch on a live object.
    retain();        // the autorelease contract: the pool's reference, given back when the frame ends
    autorelease();
    removeFromParentAndCleanup(true);
}
