/*
 * Draws into the runner's renderer, either while advancing the game by one fixed step or with its
 * time left alone.
 */
#include "FrameDriver.h"

#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"

namespace runner {

namespace {

void prepare(engine::SdlRenderer& renderer) {
    if (const engine::RenderView* view = engine::Director::getInstance()->getOpenGLView()) {
        // Set again for each frame, so a changed scale or design size takes effect at the next
        // one.
        renderer.setWorldToPixels(view->getScaleX(), view->getScaleY(),
                                  view->getDesignResolutionSize().height);
    }
    renderer.clear();
}

}  // namespace

void stepFrame(engine::SdlRenderer& renderer) {
    prepare(renderer);
    engine::Director::getInstance()->stepFrame(kFrameSeconds);
}

void redrawFrame(engine::SdlRenderer& renderer) {
    prepare(renderer);
    // With no running scene the picture is just the cleared background.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->visit(renderer, engine::DrawContext{});
    }
}

}  // namespace runner
