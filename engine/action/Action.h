#pragma once
// Actions change a node over time (or at once). An action runs on one target node, is stepped by the
// ActionManager every frame while the director is not paused and the node is not paused, and is
// released when done. Timing is exact at frame boundaries: an action of duration d is done on the
// first frame at which d seconds have passed since it was run (Scheduler::kTimeEpsilon tolerance).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class SpriteFrame;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;   // not retained: the node outlives its actions
    int tag_ = INVALID_TAG;
};

// An action with a duration; update(t) receives progress t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float progress) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);
    float duration_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    Vec2 delta_, start_, previous_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {       // to full opacity
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {      // to zero opacity
public:
    static FadeOut* create(float duration);
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// Calls a function once, when it is stepped for the first time (an instant action).
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    std::function<void()> fn_;
    bool called_ = false;
};

// Exponential ease-out over an inner action. The inner action is driven through update(progress),
// so it is one that changes its target directly (MoveBy, ScaleTo, FadeTo), not a Sequence.
class EaseExponentialOut : public FiniteTimeAction {
public:
    static EaseExponentialOut* create(FiniteTimeAction* inner);
    bool init(FiniteTimeAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
protected:
    ~EaseExponentialOut() override;
private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs actions one after another. Leftover time of a finished action carries into the next, so
// a chain of delays lands on the same frame as one delay of their sum.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
protected:
    ~Sequence() override;
private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool done_ = false;
};

// Restarts its inner action whenever it is done, carrying the time beyond its end into the next round
// (an inner action of no duration runs once a frame).
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    bool init(FiniteTimeAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
protected:
    ~RepeatForever() override;
private:
    RefPtr<FiniteTimeAction> inner_;
};

// A list of sprite frames shown one after another, `delayPerFrame` seconds each.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
protected:
    ~Animation() override;
private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
};

// Plays an Animation once on a Sprite target; the last frame stays.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    ~Animate() override;
private:
    RefPtr<Animation> animation_;
    int shownFrame_ = -1;
};

}  // namespace engine
