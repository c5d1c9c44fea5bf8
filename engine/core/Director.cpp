#include "engine/core/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Assert.h"
#include "engine/core/DrawnChange.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeName.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

namespace {

// A screen is a layer alone in its scene: the trace names the screen by that layer's class.
std::string screenClassName(Scene* scene) {
    // A fade is looked through, so the trace names the screen it leads to.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        scene = fade->getInScene();
    }
    const auto& children = scene->getChildren();
    return readableTypeName(children.empty() ? typeid(*scene) : typeid(*children.front()));
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during the process exit still reach their services.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    registerActionManager();
}

Director::~Director() = default;

// What another renderer shows is nothing it drew: its first frame is drawn whatever the mark says.
void Director::setRenderer(Renderer* renderer) {
    if (renderer != renderer_) DrawnChange::mark();
    renderer_ = renderer;
}

// Actions are stepped before every other timer of the frame.
void Director::registerActionManager() {
    ActionManager* manager = actionManager_.get();
    scheduler_->scheduleUpdate(manager, [manager](float dt) { manager->update(dt); }, false);
}

void Director::reset() {
    Director* director = getInstance();
    director->nextScene_.reset();
    if (const RefPtr<Scene> running = director->runningScene_) {   // released once it is cleaned up
        if (running->isRunning()) {
            running->onExit();
        }
        running->cleanup();
        director->setRunningScene(nullptr);
    }
    director->eventDispatcher_->removeAllEventListeners();
    director->eventDispatcher_->setEnabled(true);
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    director->registerActionManager();
    SpriteFrameCache::getInstance()->removeAll();
    forgetCachedFonts();
    AutoreleasePool::getInstance().drain();

    director->sendCleanupToScene_ = true;
    director->paused_ = false;
    director->animating_ = true;
    director->animationInterval_ = 1.0 / 60.0;
    director->totalTime_ = 0;
    director->totalFrames_ = 0;
    director->contentScaleFactor_ = 1.0f;
    director->renderer_ = nullptr;
    director->lastDrawnFrameMarked_ = true;
    DrawnChange::mark();
    director->view_.reset();
}

void Director::setRunningScene(Scene* scene) {
    runningScene_ = scene;
    DrawnChange::mark();
    eventDispatcher_->setSceneToWalk(scene);
}

// --- scenes --------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_ERROR("Director", "runWithScene: no scene given");
        return;
    }
    if (runningScene_) {
        ENGINE_LOG_WARN("Director", "runWithScene while a scene runs: replacing it instead");
        replaceScene(scene);
        return;
    }
    setRunningScene(scene);
    trace::emit("scene " + screenClassName(scene));
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        startTransition(*fade, nullptr);
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_ERROR("Director", "replaceScene: no scene given");
        return;
    }
    if (scene == runningScene_ || scene == nextScene_) {
        ENGINE_LOG_WARN("Director", "replaceScene: the scene is already running or on its way");
        return;
    }
    nextScene_ = scene;   // the last request of the frame wins
    // Traced when asked for, not when the switch happens: two requests in one frame leave two
    // lines, though only the second scene enters.
    trace::emit("scene " + screenClassName(scene));
}

void Director::setNextScene() {
    // Taken out before any callback runs, so a replaceScene made by one of them is kept for the
    // next frame.
    const RefPtr<Scene> next = std::move(nextScene_);

    // A fade still running when another scene is asked for ends at once.
    if (auto* runningFade = dynamic_cast<TransitionFade*>(runningScene_.get());
        runningFade && !runningFade->isFinished()) {
        finishTransition(*runningFade);
    }

    // Read after the fade has ended: if A was fading to B when C was asked for, this is B and not
    // the fade.
    RefPtr<Scene> old = runningScene_;
    if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
        // The old scene stays on screen under the fade, which keeps it and ends it when it finishes.
        setRunningScene(fade);
        startTransition(*fade, std::move(old));
        fade->onEnter();
        return;
    }
    if (old) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (sendCleanupToScene_) {
            old->cleanup();
        }
    }
    setRunningScene(next.get());
    old.reset();   // the old scene is gone before the new one enters
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::startTransition(TransitionFade& transition, RefPtr<Scene> outScene) {
    // The callback does not count a reference to the fade; runningScene_ keeps it alive until
    // finishTransition switches scenes.
    transition.start(std::move(outScene), [this, &transition] { finishTransition(transition); });
}

void Director::finishTransition(TransitionFade& transition) {
    if (!ENGINE_ASSERT(runningScene_ == &transition && !transition.isFinished(),
                       "only the running fade can finish, and only once")) {
        return;
    }
    const RefPtr<Scene> fadeReference = runningScene_;   // let go once the fade has ended
    // Comes before finish(), so code that runs during it already sees the in-scene as the running
    // one.
    setRunningScene(transition.getInScene());
    transition.finish();
}

// --- frame loop ----------------------------------------------------------------------------------

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::stepFrame(float dt) {
    advanceFrame(dt);
    drawScene();
    AutoreleasePool::getInstance().drain();
}

bool Director::stepFrameDrawingChanges(float dt, bool redraw, const std::function<void()>& startDrawing) {
    advanceFrame(dt);
    const bool draw = renderer_ && runningScene_ && (redraw || DrawnChange::isMarked());
    if (draw) {
        startDrawing();
        drawScene();
    }
    AutoreleasePool::getInstance().drain();
    return draw;
}

void Director::stepFrameWithoutDrawing(float dt) {
    advanceFrame(dt);
    AutoreleasePool::getInstance().drain();
}

void Director::advanceFrame(float dt) {
    totalTime_ += dt;
    ++totalFrames_;
    if (nextScene_) {
        setNextScene();
    }
    if (!paused_) {
        scheduler_->update(dt);
    }
}

// The mark goes down before the visit: whatever a node changes while drawing is drawn again in
// the next frame rather than missed. A frame stepped with nothing to draw to keeps it up.
void Director::drawScene() {
    if (!renderer_ || !runningScene_) return;
    lastDrawnFrameMarked_ = DrawnChange::isMarked();
    DrawnChange::clear();
    const RefPtr<Scene> keep = runningScene_;
    keep->visit(*renderer_, DrawContext{});
}

void Director::drawFrame() {
    if (animating_) {
        // The step is fixed, whatever real time has passed: at the default interval, 60 calls
        // advance the total time by about one second.
        stepFrame(static_cast<float>(animationInterval_));
    }
}

// --- metrics -------------------------------------------------------------------------------------

void Director::setOpenGLView(RenderView* view) { view_ = view; }

// Without a view, as after reset(), the three metrics fall back to default-constructed values.
Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

}  // namespace engine
