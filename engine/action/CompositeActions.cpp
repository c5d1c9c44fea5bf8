// Actions made of other actions: ease, sequence, repeat.
#include <cmath>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

// --- EaseExponentialOut --------------------------------------------------------------------------

EaseExponentialOut* EaseExponentialOut::create(FiniteTimeAction* inner) {
    return createAutoreleased<EaseExponentialOut>(inner);
}

bool EaseExponentialOut::init(FiniteTimeAction* inner) {
    if (!inner) {
        ENGINE_LOG_ERROR("Action", "EaseExponentialOut: no inner action");
        return false;
    }
    inner_ = inner;
    // The ease keeps the time itself: the inner action is never stepped, so its own clock stays at
    // 0 and its isDone() means nothing here.
    return initWithDuration(inner->getDuration());
}

EaseExponentialOut::~EaseExponentialOut() = default;

void EaseExponentialOut::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the inner action read its start values, which its update() builds on.
    inner_->startWithTarget(target);
}

void EaseExponentialOut::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

void EaseExponentialOut::update(float t) {
    // Fast at first, then slow: t = 0.5 already gives 1 - 2^-5, about 0.97. The formula reaches
    // only about 0.999 at t = 1, so the end is set to exactly 1.
    const float eased = t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    inner_->update(eased);
}

// --- Sequence ------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENGINE_LOG_ERROR("Action", "Sequence: an action in the list is missing; skipped");
            continue;
        }
        actions_.emplace_back(action);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

Sequence::~Sequence() = default;

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    done_ = false;
    if (!actions_.empty()) {
        // Later actions start only when their turn comes, so each reads the node as the one before
        // it left it.
        actions_.front()->startWithTarget(target);
    }
}

void Sequence::stop() {
    // Once the last action has finished, current_ equals the size of the list and there is nothing
    // left to stop.
    if (current_ < actions_.size() && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

void Sequence::step(float dt) {
    if (!target_ || done_) {
        return;
    }
    started_ = true;
    // This clock does not decide when the sequence ends, but an enclosing Sequence or
    // RepeatForever reads it to find the leftover time.
    elapsed_ += dt;
    double remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        action->step(static_cast<float>(remaining));
        if (!target_) {
            return;   // a call-back stopped this sequence (its node was cleaned up)
        }
        if (!action->isDone()) {
            return;
        }
        // With delays of 0.3 and 0.2 and a frame of 0.5, the first leaves 0.2, which finishes the
        // second in the same frame. An action that ended within the tolerance leaves a tiny
        // negative rest, which the next one makes up.
        remaining = action->getElapsed() - action->getDuration();
        action->stop();
        ++current_;
        if (current_ < actions_.size()) {
            actions_[current_]->startWithTarget(target_);
        }
    }
    // Also reached on the first step when the list is empty.
    done_ = true;
}

bool Sequence::isDone() const { return done_; }

// --- RepeatForever -------------------------------------------------------------------------------

namespace {
// A frame far longer than the inner action must not spin for ever.
constexpr int kMaxRestartsPerStep = 1000;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    return createAutoreleased<RepeatForever>(inner);
}

bool RepeatForever::init(FiniteTimeAction* inner) {
    if (!inner) {
        ENGINE_LOG_ERROR("Action", "RepeatForever: no inner action");
        return false;
    }
    inner_ = inner;
    return true;
}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) {
        return;
    }
    inner_->step(dt);
    // target_ is checked again each round because a call-back in the inner action may have stopped
    // this one.
    for (int restarts = 0; target_ && inner_->isDone(); ++restarts) {
        // Has to be read before the restart, which sets the inner clock back to 0. An inner action
        // of 0.1 in a frame of 0.25 leaves 0.15, then 0.05, and so ends the frame 0.05 into its
        // third round.
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // An inner action of no duration would be done again after every step and never use up the
        // leftover. At the restart limit the rest of the time is dropped.
        if (inner_->getDuration() <= Scheduler::kTimeEpsilon || restarts >= kMaxRestartsPerStep) {
            return;   // the next round starts on the next frame
        }
        inner_->step(static_cast<float>(leftover));
    }
}

}  // namespace engine
