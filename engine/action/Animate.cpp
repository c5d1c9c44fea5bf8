/*
 * Plays a list of sprite frames by mapping an action's progress to a frame index. Animation holds
 * the frames and the delay; Animate takes its duration from them once, in init(), and keeps its
 * own note of the frame on show, so the sprite is touched only when the index changes.
 */
#include <cmath>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return createAutoreleased<Animation>(frames, delayPerFrame);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    for (SpriteFrame* frame : frames) {
        // Missing frames are dropped and take no time, since the duration counts just the frames
        // kept.
        if (frame) frames_.emplace_back(frame);
    }
    delay_ = std::max(0.0f, delayPerFrame);
    return true;
}

Animation::~Animation() = default;

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        ENGINE_LOG_ERROR("Action", "Animate: no animation");
        return false;
    }
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // No valid index equals -1, so the first update sets a frame even when that is frame 0.
    shownFrame_ = -1;
    if (!dynamic_cast<Sprite*>(target)) {
        ENGINE_LOG_ERROR("Action", "Animate: the target is not a sprite; nothing is shown");
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) {
        return;
    }
    // Frame i shows from i * delay on; the tolerance keeps sums of frame times on the boundary.
    const double count = static_cast<double>(frames.size());
    const double duration = animation_->getDuration();
    // Converts the tolerance from seconds into frames.
    const double tolerance = duration > 0 ? Scheduler::kTimeEpsilon * count / duration : 0;
    int index = static_cast<int>(std::floor(static_cast<double>(t) * count + tolerance));
    // With 4 frames, t = 0.5 gives index 2, while t = 1 gives 4 and is held at 3, the last frame.
    index = std::clamp(index, 0, static_cast<int>(frames.size()) - 1);
    if (index != shownFrame_) {
        shownFrame_ = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
    }
}

}  // namespace engine
