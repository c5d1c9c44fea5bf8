#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"

namespace engine {

struct EventDispatcher::TouchState {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListener>> claimers;   // in the order they claimed the touch
};

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENGINE_LOG_ERROR("EventDispatcher", "a scene-graph listener needs a listener and a node");
        return;
    }
    registerListener(listener, node);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node) {
    if (listener->registered_) {
        ENGINE_LOG_ERROR("EventDispatcher", "the listener is already registered");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::vector<EventListener*> matching;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) matching.push_back(listener);
    }
    for (EventListener* listener : matching) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) {
        removeEventListener(listeners_.back());
    }
    std::map<int, TouchState*> touches;
    touches.swap(touches_);
    for (auto& [id, state] : touches) delete state;
}

// From the node drawn last to the node drawn first; listeners whose node is not in the running
// scene are left out. The draw order is taken afresh for every event.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInPriorityOrder() const {
    std::unordered_map<const Node*, int> drawIndex;
    if (Scene* running = Director::getInstance()->getRunningScene()) {
        int index = 0;
        running->forEachInDrawOrder([&](Node* node) { drawIndex[node] = index++; });
    }
    std::vector<EventListener*> sceneGraph;
    for (EventListener* listener : listeners_) {
        if (drawIndex.count(listener->node_)) sceneGraph.push_back(listener);
    }
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](const EventListener* a, const EventListener* b) {
        return drawIndex.at(a->node_) > drawIndex.at(b->node_);
    });
    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(listeners_.size());
    for (EventListener* listener : sceneGraph) ordered.emplace_back(listener);
    return ordered;
}

// Checked right before each call, since an earlier call-back may have changed any of it.
bool EventDispatcher::canReceive(const EventListener& listener) const {
    if (!listener.registered_ || !listener.enabled_) {
        return false;
    }
    return !listener.node_ || (listener.node_->isRunning() && !listener.node_->isPaused());
}

void EventDispatcher::dispatchTouchBegan(int touchId, Vec2 location) {
    if (touches_.count(touchId)) {
        // A begin for a finger that never ended: the old touch is cancelled first.
        deliverToClaimers(touchId, location, EventTouch::Phase::Cancelled, true);
    }
    auto* state = new TouchState;
    state->touch = Touch::create(touchId, location);
    touches_[touchId] = state;
    if (!enabled_) {
        return;
    }
    RefPtr<Touch> touch = state->touch;
    EventTouch event(EventTouch::Phase::Began);
    for (const RefPtr<EventListener>& listener : listenersInPriorityOrder()) {
        if (!canReceive(*listener)) continue;
        auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!touchListener || !touchListener->onTouchBegan) continue;
        RefPtr<Node> keepNode(listener->node_);
        const auto onBegan = touchListener->onTouchBegan;   // the call-back may replace its own slot
        const bool claimed = onBegan(touch.get(), &event);
        auto it = touches_.find(touchId);
        if (it == touches_.end() || it->second != state) {
            return;   // the dispatcher was reset from inside the call-back
        }
        if (claimed && touchListener->registered_) {
            state->claimers.push_back(listener);
            if (touchListener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::deliverToClaimers(int touchId, Vec2 location, EventTouch::Phase phase, bool touchEnds) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) {
        return;
    }
    TouchState* state = it->second;
    RefPtr<Touch> touch = state->touch;
    const std::vector<RefPtr<EventListener>> claimers = state->claimers;
    if (touchEnds) {
        touches_.erase(it);
        delete state;
    }
    touch->moveTo(location);
    if (!enabled_) {
        return;
    }
    EventTouch event(phase);
    for (const RefPtr<EventListener>& listener : claimers) {
        if (!canReceive(*listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        std::function<void(Touch*, Event*)> handler;
        switch (phase) {
            case EventTouch::Phase::Moved: handler = touchListener->onTouchMoved; break;
            case EventTouch::Phase::Ended: handler = touchListener->onTouchEnded; break;
            case EventTouch::Phase::Cancelled: handler = touchListener->onTouchCancelled; break;
            case EventTouch::Phase::Began: break;
        }
        if (!handler) continue;
        RefPtr<Node> keepNode(listener->node_);
        handler(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int touchId, Vec2 location) {
    deliverToClaimers(touchId, location, EventTouch::Phase::Moved, false);
}

void EventDispatcher::dispatchTouchEnded(int touchId, Vec2 location) {
    deliverToClaimers(touchId, location, EventTouch::Phase::Ended, true);
}

void EventDispatcher::dispatchTouchCancelled(int touchId, Vec2 location) {
    deliverToClaimers(touchId, location, EventTouch::Phase::Cancelled, true);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) {
        return;
    }
    EventKeyboard event(key, pressed);
    for (const RefPtr<EventListener>& listener : listenersInPriorityOrder()) {
        if (!canReceive(*listener)) continue;
        auto* keyListener = dynamic_cast<EventListenerKeyboard*>(listener.get());
        if (!keyListener) continue;
        const auto handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (!handler) continue;
        RefPtr<Node> keepNode(listener->node_);
        handler(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
