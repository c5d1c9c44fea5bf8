#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

// Steps the actions of every node once per frame (it is driven by the Scheduler). Actions of a
// paused node stand still. Running, stopping and adding actions from inside an action call-back is
// safe.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();   // every target (Director::reset)
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct TargetActions {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        uint64_t order = 0;
    };
    std::unordered_map<const Node*, TargetActions> targets_;
    uint64_t nextOrder_ = 0;
    // One frame's steps, in order; the buffer is kept for the next frame.
    struct Step {
        uint64_t order;
        size_t index;
        Node* target;
        RefPtr<Action> action;
    };
    std::vector<Step> stepBuffer_;
    bool isRegistered(const Node* target, const Action* action) const;
    void detach(const Node* target, Action* action);
};

}  // namespace engine
