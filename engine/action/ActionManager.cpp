#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_LOG_ERROR("ActionManager", "addAction: missing action or target");
        return;
    }
    // Stepped by two owners (two nodes, or a node and the sequence it belongs to), it would run
    // twice a frame and stop under the other's feet.
    if (!ENGINE_ASSERT(!action->getTarget(), "the action already runs on a node or inside another action")) {
        return;
    }
    auto [it, inserted] = targets_.try_emplace(target);
    TargetActions& entry = it->second;
    if (inserted) {
        entry.paused = paused;
        entry.order = nextOrder_++;
    }
    if (std::find(entry.actions.begin(), entry.actions.end(), action) != entry.actions.end()) {
        ENGINE_LOG_ERROR("ActionManager", "addAction: the action already runs on this node");
        return;
    }
    entry.actions.emplace_back(action);
    action->startWithTarget(target);
}

bool ActionManager::isRegistered(const Node* target, const Action* action) const {
    auto it = targets_.find(target);
    return it != targets_.end() &&
           std::find(it->second.actions.begin(), it->second.actions.end(), action) != it->second.actions.end();
}

// Takes the action off its node's list, then stops and lets go of it; callers that step actions keep
// their own reference, so an action removed from inside its own step survives until it returns.
void ActionManager::detach(const Node* target, Action* action) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& actions = it->second.actions;
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found == actions.end()) return;
    const RefPtr<Action> removed = std::move(*found);
    actions.erase(found);
    removed->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        detach(target, action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::vector<RefPtr<Action>> actions = std::move(it->second.actions);
    targets_.erase(it);
    for (RefPtr<Action>& action : actions) {
        action->stop();
        action.reset();
    }
}

void ActionManager::removeAllActions() {
    auto targets = std::move(targets_);
    targets_.clear();
    for (auto& [target, entry] : targets) {
        for (RefPtr<Action>& action : entry.actions) {
            action->stop();
            action.reset();
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (const RefPtr<Action>& action : it->second.actions) {
        if (action->getTag() == tag) return action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    // Only actions running when the frame starts are stepped: one run from a call-back starts on the
    // next frame. Targets go in the order they first got an action, actions in the order they ran.
    // The kept buffer, taken for this pass (an update from a call-back, if ever, makes its own).
    std::vector<Step> steps;
    steps.swap(stepBuffer_);
    for (auto& [target, entry] : targets_) {
        if (entry.paused) continue;
        for (size_t i = 0; i < entry.actions.size(); ++i) {
            steps.push_back({entry.order, i, const_cast<Node*>(target), entry.actions[i]});
        }
    }
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });

    for (Step& step : steps) {
        auto it = targets_.find(step.target);
        if (it == targets_.end() || it->second.paused || !isRegistered(step.target, step.action.get())) {
            continue;   // stopped, paused or cleaned up by an earlier call-back of this frame
        }
        RefPtr<Node> keepTarget(step.target);   // a call-back may remove the node from its parent
        step.action->step(dt);
        if (step.action->isDone()) {
            detach(step.target, step.action.get());
        }
    }
    steps.clear();   // lets go of the actions
    stepBuffer_.swap(steps);
}

}  // namespace engine
