#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;   // set while registered with scene-graph priority
};

// Single-touch listener. began answers whether the listener claims the touch; moved, ended and
// cancelled of that touch then go to the claimer only. A swallowing claimer hides the touch from
// every listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
