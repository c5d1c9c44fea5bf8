// The biggest stage, 100: reading its tile map into numbers and building the stroke model (the
// board's segment table) from them, as every game scene of that stage does before its first frame.
// Neither needs a running game.
#include <benchmark/benchmark.h>

#include "CommittedStage.h"
#include "StrokeModel.h"

namespace {

using namespace bench;

void BM_ReadStageAndBuildStrokeModel(benchmark::State& state) {
    useCommittedResources();
    size_t points = 0;
    for (auto _ : state) {
        const std::optional<std::vector<StagePoint>> stage = readBiggestStage();
        if (!stage) {
            state.SkipWithError("stage 100 does not load");
            break;
        }
        const StrokeModel model(*stage, phonePositions(*stage));
        benchmark::DoNotOptimize(model.table().isComplete());
        points = stage->size();
    }
    state.SetLabel(std::to_string(points) + " points");
}
BENCHMARK(BM_ReadStageAndBuildStrokeModel)->Unit(benchmark::kMicrosecond);

void BM_BuildStrokeModel(benchmark::State& state) {
    useCommittedResources();
    const std::optional<std::vector<StagePoint>> stage = readBiggestStage();
    if (!stage) {
        state.SkipWithError("stage 100 does not load");
        return;
    }
    const std::vector<engine::Vec2> positions = phonePositions(*stage);
    for (auto _ : state) {
        const StrokeModel model(*stage, positions);
        benchmark::DoNotOptimize(model.table().isComplete());
    }
}
BENCHMARK(BM_BuildStrokeModel)->Unit(benchmark::kMicrosecond);

}  // namespace
