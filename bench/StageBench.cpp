// The biggest stage, 100: reading its tile map into points and building the board's segment table
// from them, as every game scene of that stage does before its first frame.
#include <benchmark/benchmark.h>

#include "LaunchedGame.h"
#include "ModelManager.h"
#include "Utils/SegmentTable.h"
#include "engine/core/Ref.h"

namespace {

constexpr int kStage = 100;

void BM_LoadStageAndBuildSegmentTable(benchmark::State& state) {
    bench::LaunchedGame game(540, 960, nullptr);
    ModelManager* models = ModelManager::getInstance();
    for (auto _ : state) {
        if (!models->loadDataWithStage(kStage)) {
            state.SkipWithError("stage 100 does not load");
            break;
        }
        SegmentTable table;
        table.build(models->getPoints());
        benchmark::DoNotOptimize(table.isComplete());
        // The points are handed out autoreleased: the end of a frame lets go of them.
        engine::AutoreleasePool::getInstance().drain();
    }
    state.SetLabel(std::to_string(models->numberOfPoints()) + " points");
}
BENCHMARK(BM_LoadStageAndBuildSegmentTable)->Unit(benchmark::kMicrosecond);

void BM_BuildSegmentTable(benchmark::State& state) {
    bench::LaunchedGame game(540, 960, nullptr);
    ModelManager* models = ModelManager::getInstance();
    if (!models->loadDataWithStage(kStage)) {
        state.SkipWithError("stage 100 does not load");
        return;
    }
    for (auto _ : state) {
        SegmentTable table;
        table.build(models->getPoints());
        benchmark::DoNotOptimize(table.isComplete());
    }
}
BENCHMARK(BM_BuildSegmentTable)->Unit(benchmark::kMicrosecond);

}  // namespace
