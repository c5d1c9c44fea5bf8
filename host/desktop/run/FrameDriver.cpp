/*
 * Ties the director's frame step to the runner's renderer. Each way of drawing goes through
 * prepare(), which maps design points to output pixels and clears, and only then is the scene
 * drawn. The step functions advance time by kFrameSeconds, while redrawFrame() leaves the clock
 * alone.
 */
#include "FrameDriver.h"

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"

namespace runner {

namespace {

void prepare(engine::SdlRenderer& renderer) {
    if (const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView()) {
        const PictureFit fit = currentFit(renderer);
        // The two scales multiply: a view scale of 0.5 under a fit scale of 2 gives 1 output pixel
        // per design point.
        renderer.setWorldToPixels(view->getScaleX() * fit.scale, view->getScaleY() * fit.scale,
                                  view->getDesignResolutionSize().height);
        // A picture that fills the output needs no bars, so its area is passed as four zeros
        // instead of a rectangle.
        const bool wholeOutput = fit.left == 0 && fit.top == 0 &&
                                 fit.width == renderer.getOutputWidth() &&
                                 fit.height == renderer.getOutputHeight();
        if (wholeOutput) {
            renderer.setPictureArea(0, 0, 0, 0);
        } else {
            renderer.setPictureArea(fit.left, fit.top, fit.width, fit.height);
        }
    }
    renderer.clear();
}

}  // namespace

PictureFit currentFit(const engine::SdlRenderer& renderer) {
    const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView();
    // Before a view exists the default fit is returned.
    if (!view) return {};
    const engine::Size frame = view->getFrameSize();
    return fitPicture(static_cast<int>(frame.width), static_cast<int>(frame.height),
                      renderer.getOutputWidth(), renderer.getOutputHeight());
}

void stepFrame(engine::SdlRenderer& renderer) {
    prepare(renderer);
    engine::Director* director = engine::Director::getInstance();
    director->stepFrame(kFrameSeconds);
    // The renderer is asked to compare only when no change was marked; a marked frame may differ
    // freely.
    ENGINE_ASSERT(director->lastDrawnFrameMarked() || renderer.repeatsLastFrame(),
                  "a frame with no change marked differs from the last one");
}

bool stepWindowFrame(engine::SdlRenderer& renderer, bool redraw) {
    // prepare() is handed over rather than called here, since clearing ahead of a frame that is
    // then not drawn would lose the picture still on show.
    return engine::Director::getInstance()->stepFrameDrawingChanges(kFrameSeconds, redraw,
                                                                    [&renderer] { prepare(renderer); });
}

void redrawFrame(engine::SdlRenderer& renderer) {
    prepare(renderer);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->visit(renderer, engine::DrawContext{});
    }
}

}  // namespace runner
