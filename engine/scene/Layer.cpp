/*
 * Sizes a node to the window and forwards key events to its virtual handlers while the keyboard is
 * enabled. The listener exists just between enabling and disabling, and is registered against this
 * node in the scene graph.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

namespace engine {

Layer::~Layer() {
    // The listener's callbacks hold a bare `this`, so it must leave the dispatcher before the
    // layer is gone.
    if (keyboardListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(keyboardListener_.get());
    }
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    // Enabling twice would otherwise replace the pointer to a listener that is still registered.
    if (enabled == keyboardEnabled_) {
        return;
    }
    keyboardEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        keyboardListener_ = EventListenerKeyboard::create();
        keyboardListener_->onKeyPressed = [this](KeyCode key, Event* event) {
            onKeyPressed(key, static_cast<EventKeyboard*>(event));
        };
        keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) {
            onKeyReleased(key, static_cast<EventKeyboard*>(event));
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_.get(), this);
    } else if (keyboardListener_) {
        dispatcher->removeEventListener(keyboardListener_.get());
        keyboardListener_.reset();
    }
}

}  // namespace engine
