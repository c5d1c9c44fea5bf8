#include "engine/core/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeName.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

namespace {

// A screen is a layer alone in its scene: the trace names the screen by that layer's class.
std::string screenClassName(Scene* scene) {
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
    : scheduler_(new Scheduler), actionManager_(new ActionManager), eventDispatcher_(new EventDispatcher) {
    registerActionManager();
}

Director::~Director() {
    delete eventDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

// Actions are stepped before every other timer of the frame.
void Director::registerActionManager() {
    ActionManager* manager = actionManager_;
    scheduler_->scheduleUpdate(manager, [manager](float dt) { manager->update(dt); }, false);
}

void Director::reset() {
    Director* director = getInstance();
    if (director->nextScene_) {
        director->nextScene_->release();
        director->nextScene_ = nullptr;
    }
    if (Scene* running = director->runningScene_) {
        if (running->isRunning()) {
            running->onExit();
        }
        running->cleanup();
        director->runningScene_ = nullptr;
        running->release();
    }
    director->eventDispatcher_->removeAllEventListeners();
    director->eventDispatcher_->setEnabled(true);
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    director->registerActionManager();
    SpriteFrameCache::getInstance()->removeAll();
    AutoreleasePool::getInstance().drain();

    director->sendCleanupToScene_ = true;
    director->paused_ = false;
    director->animating_ = true;
    director->animationInterval_ = 1.0 / 60.0;
    director->totalTime_ = 0;
    director->totalFrames_ = 0;
    director->contentScaleFactor_ = 1.0f;
    director->renderer_ = nullptr;
    if (director->view_) {
        director->view_->release();
        director->view_ = nullptr;
    }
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
    scene->retain();
    runningScene_ = scene;
    trace::emit("scene " + screenClassName(scene));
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
    scene->retain();
    if (nextScene_) {
        nextScene_->release();   // the last request of the frame wins
    }
    nextScene_ = scene;
    trace::emit("scene " + screenClassName(scene));
}

void Director::setNextScene() {
    Scene* next = nextScene_;   // its reference passes to runningScene_
    nextScene_ = nullptr;

    // A fade still running when another scene is asked for ends at once.
    if (auto* runningFade = dynamic_cast<TransitionFade*>(runningScene_); runningFade && !runningFade->finished_) {
        finishTransition(runningFade);
    }

    Scene* old = runningScene_;
    if (auto* fade = dynamic_cast<TransitionFade*>(next)) {
        // The old scene stays on screen under the fade, which keeps it and ends it when it finishes.
        fade->outScene_ = old;
        runningScene_ = fade;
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
    runningScene_ = next;
    if (old) {
        old->release();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionFade* transition) {
    if (runningScene_ != transition || transition->finished_) {
        return;
    }
    Scene* in = transition->getInScene();
    in->retain();
    runningScene_ = in;
    transition->finished_ = true;
    transition->onExit();
    in->onEnterTransitionDidFinish();
    transition->cleanup();
    transition->release();   // the reference it held as the running scene
}

// --- frame loop ----------------------------------------------------------------------------------

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::stepFrame(float dt) {
    totalTime_ += dt;
    ++totalFrames_;
    if (nextScene_) {
        setNextScene();
    }
    if (!paused_) {
        scheduler_->update(dt);
    }
    if (renderer_ && runningScene_) {
        RefPtr<Scene> keep(runningScene_);
        runningScene_->visit(*renderer_, DrawContext{});
    }
    AutoreleasePool::getInstance().drain();
}

void Director::drawFrame() {
    if (animating_) {
        stepFrame(static_cast<float>(animationInterval_));
    }
}

// --- metrics -------------------------------------------------------------------------------------

void Director::setOpenGLView(RenderView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

}  // namespace engine
