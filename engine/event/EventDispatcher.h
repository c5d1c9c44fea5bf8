#pragma once
// Delivers touches and keys to listeners. Listeners with scene-graph priority are ordered by the
// draw order of their nodes in the scene the dispatcher walks (the running scene, which its owner
// sets): the node drawn on top sees an event first. Listeners whose node is not in that scene, not
// running or paused receive nothing. Listeners may be added or removed, enabled or disabled from
// inside any call-back.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // The tree whose draw order ranks the listeners for every event, or none (nothing is delivered).
    // Not owned: whoever runs the scene sets it and takes it away before the scene goes.
    void setSceneToWalk(Node* root) { sceneToWalk_ = root; }
    Node* getSceneToWalk() const { return sceneToWalk_; }

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // While disabled (during a scene transition) no event reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input from the platform (the desktop runner, tests). Locations in design points.
    void dispatchTouchBegan(int touchId, Vec2 location);
    void dispatchTouchMoved(int touchId, Vec2 location);
    void dispatchTouchEnded(int touchId, Vec2 location);
    void dispatchTouchCancelled(int touchId, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);

    bool hasTouchInProgress() const { return !touches_.empty(); }

private:
    struct TouchState;
    void registerListener(EventListener* listener, Node* node);
    // Listeners in the order they are asked, each kept alive for the dispatch.
    std::vector<RefPtr<EventListener>> listenersInPriorityOrder() const;
    bool canReceive(const EventListener& listener) const;
    void deliverToClaimers(int touchId, Vec2 location, EventTouch::Phase phase, bool touchEnds);
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, std::unique_ptr<TouchState>> touches_;
    // The claimers a touch's event goes to, copied as it comes (a call-back may change the
    // touch's own list) into the buffer of its depth of dispatch (a call-back may dispatch
    // again), which keeps its capacity: a finger moving costs no allocation.
    std::deque<std::vector<RefPtr<EventListener>>> claimerCopies_;
    size_t claimerDepth_ = 0;
    Node* sceneToWalk_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
