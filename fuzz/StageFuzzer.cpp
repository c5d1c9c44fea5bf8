// Stage files: any bytes as stage 1 go through the game's own loader (tile map, points, the
// board's segment table) as the stage tool runs it; the table answers inside its bounds, and the
// board's stroke model plays the solver's stroke through and takes it back.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzInput.h"
#include "LoadedStage.h"
#include "StrokeSolver.h"
#include "Utils/StageLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path maps = [] {
        std::filesystem::create_directories(fuzz::scratchFolder() / "maps");
        return fuzz::scratchFolder() / "maps";
    }();
    {
        std::ofstream file(maps / "map_stage1.tmx", std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadedStage stage = loadStage(fuzz::scratchFolder().string(), 1, 480);
    const SegmentTable& table = stage.table();
    if (table.size() > StageLimits::kMaxPoints) __builtin_trap();
    for (int i = -1; i <= table.size(); ++i) {
        table.position(i);
        for (int j = -1; j <= table.size(); ++j) table.get(i, j);
    }
    table.isComplete();
    const std::vector<int> stroke = solveStroke(table);
    StrokeModel& model = stage.model;
    if (!stroke.empty()) {
        model.begin(table.position(stroke.front()));
        for (size_t k = 1; k < stroke.size(); ++k) model.extend(table.position(stroke[k]));
    }
    // A complete figure keeps its stroke: undo then answers Nothing.
    while (model.undo() == StrokeModel::Undone::Segment) {
    }
    model.reset();
    return 0;
}
