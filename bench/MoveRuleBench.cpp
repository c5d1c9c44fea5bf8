// The board's move rule over the longest stroke of the game: a finger down on the first point of
// stage 100's stroke, then touch moves in steps of 4 design points (as the automatic player drags)
// along every segment to the end, each move tracing a segment when it reaches the next point. The
// rule is the stroke model's, with nothing drawn; each round starts on a fresh model, made outside
// the timing. The second benchmark makes the same moves on the game's board (the model, the traced
// lines, the effects and the tracing sound of each segment), in a launched game with nothing drawn.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "CommittedStage.h"
#include "GameLayer.h"
#include "LaunchedGame.h"
#include "SimulatedPlayer.h"
#include "StrokeModel.h"
#include "StrokeSolver.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace {

std::optional<StrokeModel> stageModel() {
    bench::useCommittedResources();
    std::optional<std::vector<StagePoint>> points = bench::readBiggestStage();
    if (!points) return std::nullopt;
    std::vector<engine::Vec2> positions = bench::phonePositions(*points);
    return StrokeModel(std::move(*points), std::move(positions));
}

// The finger's places: the first point of the stroke, then steps along each segment onto its end.
std::vector<engine::Vec2> fingerPath(const SegmentTable& table, const std::vector<int>& stroke) {
    std::vector<engine::Vec2> path{table.position(stroke.front())};
    for (size_t k = 1; k < stroke.size(); ++k) {
        for (engine::Vec2 place : engine::dragSteps(table.position(stroke[k - 1]), table.position(stroke[k]),
                                                    runner::SimulatedPlayer::kFingerStep)) {
            path.push_back(place);
        }
    }
    return path;
}

// The time of a traced segment (microseconds, the counter's "s" notwithstanding) and the round.
void reportPerSegment(benchmark::State& state, size_t segments, size_t moves) {
    state.counters["us_per_segment"] = benchmark::Counter(
        static_cast<double>(state.iterations() * segments) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(segments) + " segments, " + std::to_string(moves) + " moves a round");
}

void BM_MoveRuleAlongTheWholeStroke(benchmark::State& state) {
    const std::optional<StrokeModel> fresh = stageModel();
    const std::vector<int> stroke = fresh ? solveStroke(fresh->table()) : std::vector<int>{};
    if (stroke.empty()) {
        state.SkipWithError("stage 100 does not load or has no stroke");
        return;
    }
    const std::vector<engine::Vec2> path = fingerPath(fresh->table(), stroke);
    const size_t segments = stroke.size() - 1;
    for (auto _ : state) {
        state.PauseTiming();
        StrokeModel model = *fresh;
        state.ResumeTiming();

        model.begin(path.front());
        for (size_t k = 1; k < path.size(); ++k) model.extend(path[k]);

        if (!model.isComplete() || model.pathStack().size() != segments) {
            state.SkipWithError("the stroke did not clear stage 100");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (path.size() - 1)));
    reportPerSegment(state, segments, path.size() - 1);
}
BENCHMARK(BM_MoveRuleAlongTheWholeStroke)->Unit(benchmark::kMicrosecond);

GameLayer* boardOf(engine::Scene* scene) {
    const auto& children = scene->getChildren();
    auto* game = children.empty() ? nullptr : dynamic_cast<GameScene*>(children.front());
    return game ? game->getGameLayer() : nullptr;
}

void BM_BoardAlongTheWholeStroke(benchmark::State& state) {
    bench::LaunchedGame game(540, 960, nullptr);
    std::vector<engine::Vec2> path;
    size_t segments = 0;
    {
        engine::RefPtr<engine::Scene> scene(GameScene::sceneWithGameMode(GameModeNormal, 100));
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
        engine::RefPtr<engine::Scene> scene(GameScene::sceneWithGameMode(GameModeNormal, 100));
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
    reportPerSegment(state, segments, path.size() - 1);
}
BENCHMARK(BM_BoardAlongTheWholeStroke)->Unit(benchmark::kMicrosecond);

}  // namespace
