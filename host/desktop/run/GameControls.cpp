/*
 * Turns the runner's input into engine events. Touches share one touch id and, like keys, go
 * straight to the director's dispatcher, so the game receives them during the call and not at the
 * next frame. Background and foreground requests go to the application, with inBackground_ keeping
 * them in strict alternation.
 */
#include "GameControls.h"

#include "FrameDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/SdlRenderer.h"

namespace runner {

namespace {

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

void GameControls::touchDown(engine::Vec2 location) {
    dispatcher().dispatchTouchBegan(kTouchId, location);
}

void GameControls::touchMove(engine::Vec2 location) {
    dispatcher().dispatchTouchMoved(kTouchId, location);
}

void GameControls::touchUp(engine::Vec2 location) {
    dispatcher().dispatchTouchEnded(kTouchId, location);
}

// No frame is stepped between the two, so the game sees both at the same moment of its clock.
void GameControls::tap(engine::Vec2 location) {
    touchDown(location);
    touchUp(location);
}

void GameControls::key(engine::KeyCode key, bool pressed) { dispatcher().dispatchKey(key, pressed); }

bool GameControls::enterBackground() {
    if (inBackground_) return false;
    // Set before the application is told, so a repeated request made from inside that call already
    // returns false.
    inBackground_ = true;
    engine::Application::getInstance()->applicationDidEnterBackground();
    return true;
}

bool GameControls::enterForeground() {
    if (!inBackground_) return false;
    inBackground_ = false;
    engine::Application::getInstance()->applicationWillEnterForeground();
    return true;
}

bool GameControls::saveScreenshot(const std::string& path) {
    // Needs no earlier drawn frame and does not advance the clock, so taking a screenshot leaves
    // the timing of a replay unchanged.
    redrawFrame(renderer_);
    return renderer_.savePng(path);
}

engine::Vec2 GameControls::pixelsToDesignPoints(float x, float y) {
    const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->framePixelsToDesignPoints(x, y) : engine::Vec2{x, y};
}

}  // namespace runner
