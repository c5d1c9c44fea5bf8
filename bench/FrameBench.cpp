// One frame of the game scene of stage 100 in play, headless on a 540 x 960 phone: the director's
// step (timers, actions) and the scene drawn into the off-screen SDL renderer, as the runner draws a
// screenshot; and the same step with nothing drawn, as the automatic player steps its frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "LaunchedGame.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int kStage = 100;
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

void BM_GameSceneFrameDrawn(benchmark::State& state) {
    // Made before the game and so destroyed after it: labels give their textures back to it.
    const std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::createOffscreen(kFrameWidth, kFrameHeight);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    bench::LaunchedGame game(kFrameWidth, kFrameHeight, renderer.get());
    if (!game.playStage(kStage)) {
        state.SkipWithError("stage 100 does not come to play");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::RenderView* view = director->getOpenGLView();
    for (auto _ : state) {
        renderer->setWorldToPixels(view->getScaleX(), view->getScaleY(),
                                   view->getDesignResolutionSize().height);
        renderer->clear();
        director->stepFrame(bench::kFrameSeconds);
    }
    benchmark::DoNotOptimize(renderer->readPixel(kFrameWidth / 2, kFrameHeight / 2));
}
BENCHMARK(BM_GameSceneFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameUndrawn(benchmark::State& state) {
    bench::LaunchedGame game(kFrameWidth, kFrameHeight, nullptr);
    if (!game.playStage(kStage)) {
        state.SkipWithError("stage 100 does not come to play");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(bench::kFrameSeconds);
}
BENCHMARK(BM_GameSceneFrameUndrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
