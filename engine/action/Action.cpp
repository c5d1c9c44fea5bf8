/*
 * Turns the time that has passed into a node's position, scale or opacity, or into one function
 * call. startWithTarget() has to come first: it resets the clock, and the moving, scaling and
 * fading actions also read the node's present values there. After that step() adds up the time and
 * hands a progress from 0 to 1 to update(), which works out the new value. isDone() reads the same
 * clock.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace engine {

// --- FiniteTimeAction ----------------------------------------------------------------------------

bool FiniteTimeAction::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (!target_) {
        return;   // stopped
    }
    started_ = true;
    // Not capped at duration_: Sequence and RepeatForever take the excess as time for the next
    // action or round.
    elapsed_ += dt;
    // Stays exactly 1 within kTimeEpsilon of the end, so the last update lands on the end value; a
    // duration of 0 gets here on its first step and skips the division.
    float progress = 1.0f;
    if (elapsed_ + Scheduler::kTimeEpsilon < duration_) {
        progress = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(progress);
}

bool FiniteTimeAction::isDone() const {
    // Without started_, an action of no duration would count as done before the step in which it
    // takes effect.
    return started_ && elapsed_ + Scheduler::kTimeEpsilon >= duration_;
}

// --- MoveBy --------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Moves made by others meanwhile (another MoveBy on the same node) are kept, not overwritten.
    const Vec2 current = target_->getPosition();
    // Moving half of 100 from 0 leaves previous_ at 50; if another action has pushed the node to
    // 60, start_ becomes 10 and the move ends at 110.
    start_ += current - previous_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

// --- ScaleTo -------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Unlike MoveBy, this overwrites scale changes made by others since the last frame.
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

// --- FadeTo, FadeIn, FadeOut ---------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 255 to 0 at t = 0.5 this gives 127.5, which rounds to 128.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

// Fades from the opacity the node has at the start, which need not be 0.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, uint8_t{0}); }

// --- DelayTime, CallFunc -------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    // With no duration, the first step passes progress 1 and the action is done in that same step.
    return initWithDuration(0);
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so an update() reached from inside fn_ does not call it again.
    called_ = true;
    if (fn_) fn_();
}

}  // namespace engine
