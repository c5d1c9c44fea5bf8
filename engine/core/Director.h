#pragma once
// The director runs the frame loop: it owns the running scene, the scheduler, the action manager,
// the event dispatcher and the render view. A platform host calls drawFrame() once per frame; the
// desktop runner and the tests step frames of their own length with stepFrame().
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class RenderView;
class Scene;
class Scheduler;
class TransitionFade;

class Director {
public:
    static Director* getInstance();
    // Tears everything down (running scene, timers, listeners, caches) so that a test or a runner
    // can start a fresh game in the same process.
    static void reset();

    // --- scenes ---------------------------------------------------------------------------------
    void runWithScene(Scene* scene);       // first scene: enters and finishes its transition at once
    // The replacement happens at the start of the next frame. The old scene exits and is cleaned up
    // and released; the new one enters. When the new scene is a transition, the transition runs
    // first and the scene it carries takes over when it finishes.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- frame loop -----------------------------------------------------------------------------
    void pause();          // timers and actions stop; touches are still delivered
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();  // the host stops calling drawFrame while stopped
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // One frame: switch scene if asked, tick timers and actions by dt (unless paused), draw to the
    // renderer (when one is set), drain the autorelease pool. The total time includes the frame
    // while it runs, so what happens in the frame is stamped with the frame's end time.
    void stepFrame(float dt);
    // One frame for a window, which still shows the last frame it drew: as stepFrame, but the
    // scene is drawn only when something drawn may have changed since (DrawnChange.h) or `redraw`
    // asks for it (the window lost its picture), and `startDrawing` is called just before (where
    // the host starts its renderer's frame). True when the scene was drawn.
    bool stepFrameDrawingChanges(float dt, bool redraw, const std::function<void()>& startDrawing);
    // One frame that a window steps without drawing (catching up after a late frame callback, or
    // a test stepping ahead): what changes in it keeps the mark up for the next frame drawn, and
    // the renderer stays set, so that frame is not taken for one of another renderer.
    void stepFrameWithoutDrawing(float dt);
    // Whether a change was marked for the frame last drawn: one drawn without must repeat the
    // frame before it exactly.
    bool lastDrawnFrameMarked() const { return lastDrawnFrameMarked_; }
    void drawFrame();      // one frame of the animation interval, while animating
    double getTotalTime() const { return totalTime_; }   // simulated seconds advanced so far
    unsigned getTotalFrames() const { return totalFrames_; }

    // --- services -------------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    void setRenderer(Renderer* renderer);   // not owned
    Renderer* getRenderer() const { return renderer_; }

    // --- metrics --------------------------------------------------------------------------------
    void setOpenGLView(RenderView* view);
    RenderView* getOpenGLView() const { return view_.get(); }
    Size getWinSize() const;               // design points
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

private:
    Director();
    ~Director();
    void setNextScene();
    void advanceFrame(float dt);   // the frame's time, scene switch, timers and actions
    void drawScene();
    // The running scene is also the one the event dispatcher walks: both change here only.
    void setRunningScene(Scene* scene);
    // A fade takes the screen: it keeps the out-scene and tells the director when its time is up.
    void startTransition(TransitionFade& transition, RefPtr<Scene> outScene);
    // The end of a fade: its in-scene becomes the running scene, its out-scene leaves.
    void finishTransition(TransitionFade& transition);
    void registerActionManager();

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = true;
    bool paused_ = false;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    unsigned totalFrames_ = 0;
    bool lastDrawnFrameMarked_ = true;
    float contentScaleFactor_ = 1.0f;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;
    RefPtr<RenderView> view_;
};

}  // namespace engine
