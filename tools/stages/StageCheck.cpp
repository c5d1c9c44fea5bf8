/*
 * Judges one stage and gathers the outcome in a verdict. The stage is loaded at the authored map
 * height for its figure, file rules, spread and difficulty, and one stroke is solved from that. It
 * is then loaded again for each window, where the geometry is checked and the same stroke
 * replayed. All faults pass through one list that drops repeats.
 */
#include "StageCheck.h"

#include <filesystem>
#include <set>

#include "MapLabels.h"
#include "StrokeReplay.h"
#include "StrokeSolver.h"

namespace {

// Keeps the first fault told about each element.
class FaultList {
public:
    explicit FaultList(std::vector<std::string>* out) : out_(out) {}
    void add(const std::vector<stage_rules::Fault>& faults) {
        for (const stage_rules::Fault& fault : faults) {
            // The key decides and not the text: "apart 0 1 -1 -1" is the same on two windows
            // although their texts name different ones, so the first window's text is kept.
            if (seen_.insert(fault.what).second) out_->push_back(fault.text);
        }
    }

private:
    std::vector<std::string>* out_;
    std::set<std::string> seen_;
};

}  // namespace

StageVerdict checkStage(const std::string& resourceRoot, int stage) {
    using namespace stage_rules;
    StageVerdict verdict;
    verdict.stage = stage;
    const MapLabels labels = readMapLabels(std::filesystem::path(resourceRoot) / "maps" /
                                           ("map_stage" + std::to_string(stage) + ".tmx"));
    verdict.title = labels.title;
    verdict.family = labels.family;
    FaultList faults(&verdict.faults);

    const LoadedStage base = loadStage(resourceRoot, stage, static_cast<int>(kAuthoredMapHeight));
    verdict.points = static_cast<int>(base.points.size());
    verdict.segmentList = segmentsOf(base.table());
    verdict.segments = static_cast<int>(verdict.segmentList.size());
    verdict.oddPoints = static_cast<int>(oddPointsOf(base.table()).size());
    verdict.shape = base.table().positions();
    faults.add(fileFaults(base));
    // The steps below need a figure that was read and has a stroke, which an empty fault list
    // proves here; otherwise difficulty keeps its defaults.
    if (!verdict.faults.empty()) return verdict;
    faults.add(spreadFaults(base));
    verdict.difficulty = stage_difficulty::measure(verdict.points, verdict.segmentList);

    const std::vector<int> stroke = solveStroke(base.table());
    std::vector<engine::Size> windows;
    for (int height : kVisibleHeights) {
        windows.push_back(engine::Size(kUprightBoardWidth, static_cast<float>(height)));
    }
    for (engine::Size frame : kSidewaysFrames) windows.push_back(visibleSizeOf(frame));
    for (engine::Size window : windows) {
        const LoadedStage phone = loadStage(resourceRoot, stage, window);
        faults.add(geometryFaults(phone));
        const std::string replay = replayStroke(phone.model, stroke);
        // An empty answer means the replay went through. The key is the same for all windows, so
        // only the first failing one is told.
        if (!replay.empty()) faults.add({{"replay", replay + " " + windowName(phone)}});
    }
    return verdict;
}
