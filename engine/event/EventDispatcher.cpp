/*
 * Routes touches and keys to listeners attached to scene nodes, asking the listeners of nodes
 * drawn last first. A touch is offered to listeners once, when it begins; those whose call-back
 * returns true become its claimers, and they alone get its moves and its end or cancel. Keys have
 * no claimers: each press or release walks the ordered listeners afresh. Call-backs may add or
 * remove listeners, reset the dispatcher or dispatch again, so the loops run over copies that hold
 * references and recheck state around each call.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

struct EventDispatcher::TouchState {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListener>> claimers;   // in the order they claimed the touch
};

EventDispatcher::EventDispatcher() = default;
// Listeners can outlive the dispatcher through references held elsewhere, so removal resets their
// registration fields instead of just dropping them.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENGINE_LOG_ERROR("EventDispatcher", "a scene-graph listener needs a listener and a node");
        return;
    }
    registerListener(listener, node);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node) {
    // A listener sits in the list at most once. Removal lowers the flag, after which the same
    // object can be registered again.
    if (listener->registered_) {
        ENGINE_LOG_ERROR("EventDispatcher", "the listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    const RefPtr<EventListener> removed = std::move(*it);   // alive until its fields are reset
    listeners_.erase(it);
    // The listener may still be among a touch's claimers or in a list being walked; the lowered
    // flag is what makes canReceive skip it there.
    removed->registered_ = false;
    removed->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Collected first, because removeEventListener erases from listeners_ and would invalidate a
    // loop running over it.
    std::vector<RefPtr<EventListener>> matching;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->node_ == node) matching.push_back(listener);
    }
    for (const RefPtr<EventListener>& listener : matching) removeEventListener(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) {
        removeEventListener(listeners_.back().get());
    }
    // Forgetting the touches also tells a dispatchTouchBegan still on the stack to stop: it no
    // longer finds its own state.
    touches_.clear();
}

// From the node drawn last to the node drawn first; listeners whose node is not in the walked
// scene are left out. The draw order is taken afresh for every event.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInPriorityOrder() const {
    std::unordered_map<const Node*, int> drawIndex;
    if (sceneToWalk_) {
        int index = 0;
        sceneToWalk_->forEachInDrawOrder([&](Node* node) { drawIndex[node] = index++; });
    }
    std::vector<RefPtr<EventListener>> ordered;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (drawIndex.count(listener->node_)) ordered.push_back(listener);
    }
    // With nodes drawn A, B, C (0, 1, 2), listeners on C come first and those on A last. The sort
    // is stable, so listeners sharing a node keep their order of registration.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return drawIndex.at(a->node_) > drawIndex.at(b->node_);
    });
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
    auto& slot = touches_[touchId];
    slot = std::make_unique<TouchState>();
    TouchState* state = slot.get();   // compared below: a reset from a call-back replaces it
    state->touch = Touch::create(touchId, location);
    // The touch is recorded even while dispatching is disabled, but without claimers: enabling it
    // midway delivers nothing for this finger.
    if (!enabled_) {
        return;
    }
    RefPtr<Touch> touch = state->touch;
    EventTouch event(EventTouch::Phase::Began);
    for (const RefPtr<EventListener>& listener : listenersInPriorityOrder()) {
        if (!canReceive(*listener)) continue;
        auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!touchListener || !touchListener->onTouchBegan) continue;
        // The call-back may remove the node from its parent; this reference keeps it alive until
        // the call returns.
        RefPtr<Node> keepNode(listener->node_);
        const auto onBegan = touchListener->onTouchBegan;   // the call-back may replace its own slot
        const bool claimed = onBegan(touch.get(), &event);
        auto it = touches_.find(touchId);
        if (it == touches_.end() || it->second.get() != state) {
            return;   // the dispatcher was reset from inside the call-back
        }
        // A listener that removed itself during the call-back is not recorded, even if it returned
        // true.
        if (claimed && touchListener->registered_) {
            state->claimers.push_back(listener);
            // A swallowing claimer hides the touch from the listeners after it; without
            // swallowing, several listeners can claim the same touch.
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
    RefPtr<Touch> touch = it->second->touch;
    // A handler may dispatch again, so each nesting level uses its own slot: the outer call
    // iterates slot 0 while the inner one fills slot 1. The reference below is held across
    // call-backs, so existing slots must stay in place when one is added.
    if (claimerCopies_.size() == claimerDepth_) claimerCopies_.emplace_back();
    std::vector<RefPtr<EventListener>>& claimers = claimerCopies_[claimerDepth_];
    claimers = it->second->claimers;
    // The copy holds the listeners only for this dispatch.
    struct Depth {
        EventDispatcher& dispatcher;
        explicit Depth(EventDispatcher& d) : dispatcher(d) { ++dispatcher.claimerDepth_; }
        // Runs on every return path, including the disabled one. Clearing drops the references and
        // leaves the slot for the next dispatch at this depth.
        ~Depth() { dispatcher.claimerCopies_[--dispatcher.claimerDepth_].clear(); }
    } depth(*this);
    if (touchEnds) {
        // Erased before any handler runs, so a handler can begin a new touch with the same id
        // without losing it here. The local references keep the touch and its claimers alive.
        touches_.erase(it);
    }
    // The position is updated even when dispatching is disabled and no handler follows.
    touch->moveTo(location);
    if (!enabled_) {
        return;
    }
    EventTouch event(phase);
    for (const RefPtr<EventListener>& listener : claimers) {
        if (!canReceive(*listener)) continue;
        // The unchecked cast holds because dispatchTouchBegan adds a claimer only after its
        // dynamic_cast to this type succeeded.
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        // Copied out of the listener, so a handler that replaces its own slot does not destroy the
        // function being run.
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
        // Only stopping the event keeps a key from the remaining listeners; the handler returns
        // nothing that could claim it.
        if (event.isStopped()) break;
    }
}

}  // namespace engine
