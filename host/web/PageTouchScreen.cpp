/*
 * Sends a simulated player's touches, given in design points, to the canvas as browser touch
 * events, and steps the director one frame at a time. dispatchEvent runs the page's listeners
 * before it returns, so they have seen a touch before the following step().
 */
#include "PageTouchScreen.h"

#include <emscripten.h>

#include "FrameRate.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"

namespace web {

namespace {

// Frame pixels (origin top-left) become client coordinates on the canvas as it is laid out.
EM_JS(void, dispatchCanvasTouch, (const char* type, double frameX, double frameY), {
    const canvas = Module["canvas"];
    const box = canvas.getBoundingClientRect();
    const touch = new Touch({
        identifier: 1,
        target: canvas,
        clientX: box.left + frameX * box.width / canvas.width,
        clientY: box.top + frameY * box.height / canvas.height,
    });
    const ended = UTF8ToString(type) === "touchend";
    canvas.dispatchEvent(new TouchEvent(UTF8ToString(type), {
        bubbles: true,
        cancelable: true,
        touches: ended ? [] : [touch],
        targetTouches: ended ? [] : [touch],
        changedTouches: [touch],
    }));
});

void dispatch(const char* type, engine::Vec2 location) {
    const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Design points count y from the bottom, frame pixels from the top: with a design height of
    // 480 and a scale of 2, y = 100 becomes (480 - 100) * 2 = 760.
    dispatchCanvasTouch(type, location.x * view->getScaleX(),
                        (view->getDesignResolutionSize().height - location.y) * view->getScaleY());
}

}  // namespace

void PageTouchScreen::touchDown(engine::Vec2 location) { dispatch("touchstart", location); }
void PageTouchScreen::touchMove(engine::Vec2 location) { dispatch("touchmove", location); }
void PageTouchScreen::touchUp(engine::Vec2 location) { dispatch("touchend", location); }
// The director keeps whatever renderer it has, so callers that want no drawing set it to null
// first.
void PageTouchScreen::step() { engine::Director::getInstance()->stepFrame(runner::kFrameSeconds); }
bool PageTouchScreen::saveScreenshot(const std::string&) { return false; }

}  // namespace web
