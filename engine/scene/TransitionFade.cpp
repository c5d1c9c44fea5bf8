/*
 * Runs a fade as a scene of its own that draws one of two other scenes under a coloured veil and
 * passes the lifecycle calls on to them. start must come before onEnter, which already tells the
 * out-scene that it is leaving; update then counts the time and calls timeUp at the end. finish
 * closes the fade through onExit and cleanup, which read finished_ to tell a completed fade from
 * one cut short.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, Color3B color) {
    // onEnter, onExit and finish use inScene_ without a null check, so a null scene has to fail
    // here.
    if (!scene) {
        ENGINE_LOG_ERROR("TransitionFade", "no scene to fade to");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    // A negative duration becomes 0; such a fade draws as already complete and ends at its first
    // update.
    duration_ = std::max(0.0f, duration);
    color_ = color;
    inScene_ = scene;
    return true;
}

TransitionFade::~TransitionFade() = default;

void TransitionFade::start(RefPtr<Scene> outScene, std::function<void()> timeUp) {
    outScene_ = std::move(outScene);
    timeUp_ = std::move(timeUp);
    DrawnChange::mark();
}

void TransitionFade::finish() {
    // Set before onExit and cleanup run: with the flag still false they would also exit and clean
    // up the in-scene.
    finished_ = true;
    DrawnChange::mark();
    onExit();
    inScene_->onEnterTransitionDidFinish();
    cleanup();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // This switches off the whole dispatcher, and onExit is what switches it on again.
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (outScene_) {
        outScene_->onExitTransitionDidStart();
    }
    inScene_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    DrawnChange::mark();
    if (elapsed_ + Scheduler::kTimeEpsilon >= duration_) {
        // Updates stop before the callback runs, so the time cannot run out a second time.
        unscheduleUpdate();
        const std::function<void()> timeUp = timeUp_;   // the call may end this fade's life
        if (ENGINE_ASSERT(timeUp, "a fade ran that no scene switch started")) timeUp();
    }
}

// At the end of the fade the in-scene stays running; a fade cut short (Director::reset) takes both
// scenes off the screen.
void TransitionFade::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
    }
    if (!finished_ && inScene_->isRunning()) {
        inScene_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    const bool sendCleanup = Director::getInstance()->isSendCleanupToScene();
    if (outScene_) {
        if (sendCleanup) outScene_->cleanup();
        // The reference is dropped even when no cleanup is sent, so the fade does not keep the old
        // scene alive.
        outScene_.reset();
    }
    if (!finished_ && sendCleanup) {
        inScene_->cleanup();
    }
}

// The first half shows the out-scene under a veil rising to full colour, the second the in-scene
// under the veil falling back to nothing.
void TransitionFade::draw(Renderer& renderer, const DrawContext& context) {
    const double progress = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    const bool firstHalf = progress < 0.5;
    Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
    // With no out-scene, the first half shows the veil alone.
    if (shown) {
        shown->visit(renderer, context);
    }
    // Example: with a duration of 2, at 0.5 elapsed progress is 0.25 and the veil 0.5, which gives
    // alpha 128; at 1.5 it is 0.5 again, now over the in-scene.
    const double veil = firstHalf ? progress * 2.0 : (1.0 - progress) * 2.0;
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(veil, 0.0, 1.0) * 255.0));
    const Size size = Director::getInstance()->getWinSize();
    const Color4B color{color_.r, color_.g, color_.b, alpha};
    static const std::vector<int> kIndices{0, 1, 2, 0, 2, 3};
    // The corners come straight from the window size and skip context.toWorld, so a transform on
    // the fade does not move the veil.
    veil_.assign({
        {{0, 0}, color, {0, 0}},
        {{size.width, 0}, color, {1, 0}},
        {{size.width, size.height}, color, {1, 1}},
        {{0, size.height}, color, {0, 1}},
    });
    renderer.drawTriangles(0, veil_, kIndices, BlendMode::Alpha);
}

}  // namespace engine
