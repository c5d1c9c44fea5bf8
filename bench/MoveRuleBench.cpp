// The board's move rule over the longest stroke of the game: a finger down on the first point of
// stage 100's stroke, then touch moves in steps of 4 design points (as the automatic player drags)
// along every segment to the end, each move following the finger and tracing a segment when it
// reaches the next point. Each round starts on a freshly built board, made outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameLayer.h"
#include "LaunchedGame.h"
#include "StrokeSolver.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kStage = 100;
constexpr float kFingerStep = 4.0f;

GameLayer* boardOf(engine::Scene* scene) {
    const auto& children = scene->getChildren();
    auto* game = children.empty() ? nullptr : dynamic_cast<GameScene*>(children.front());
    return game ? game->getGameLayer() : nullptr;
}

// The finger's places: the first point of the stroke, then steps along each segment onto its end.
std::vector<engine::Vec2> fingerPath(const SegmentTable& table, const std::vector<int>& stroke) {
    std::vector<engine::Vec2> path{table.position(stroke.front())};
    for (size_t k = 1; k < stroke.size(); ++k) {
        const engine::Vec2 from = table.position(stroke[k - 1]);
        const engine::Vec2 to = table.position(stroke[k]);
        const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kFingerStep)));
        for (int s = 1; s <= steps; ++s) {
            path.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    return path;
}

void BM_MoveRuleAlongTheWholeStroke(benchmark::State& state) {
    bench::LaunchedGame game(540, 960, nullptr);
    std::vector<engine::Vec2> path;
    size_t segments = 0;
    {
        engine::RefPtr<engine::Scene> scene(GameScene::sceneWithGameMode(GameModeNormal, kStage));
        const GameLayer* board = boardOf(scene.get());
        const std::vector<int> stroke = board ? solveStroke(board->getSegmentTable()) : std::vector<int>{};
        if (stroke.empty()) {
            state.SkipWithError("stage 100 has no board or no stroke");
            return;
        }
        path = fingerPath(board->getSegmentTable(), stroke);
        segments = stroke.size() - 1;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Scene> scene(GameScene::sceneWithGameMode(GameModeNormal, kStage));
        GameLayer* board = boardOf(scene.get());
        state.ResumeTiming();

        board->touchBegan(path.front());
        for (size_t k = 1; k < path.size(); ++k) board->touchMoved(path[k]);

        state.PauseTiming();
        if (!board->isStageComplete() || board->getTracedSegmentCount() != segments) {
            state.SkipWithError("the stroke did not clear stage 100");
            break;
        }
        scene.reset();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (path.size() - 1)));
    state.SetLabel(std::to_string(segments) + " segments, " + std::to_string(path.size() - 1) +
                   " moves a round");
}
BENCHMARK(BM_MoveRuleAlongTheWholeStroke)->Unit(benchmark::kMicrosecond);

}  // namespace
