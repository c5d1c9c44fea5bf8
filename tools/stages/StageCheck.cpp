#include "StageCheck.h"

#include <set>

#include "StrokeReplay.h"
#include "StrokeSolver.h"

namespace {

// Keeps the first fault told about each element.
class FaultList {
public:
    explicit FaultList(std::vector<std::string>* out) : out_(out) {}
    void add(const std::vector<stage_rules::Fault>& faults) {
        for (const stage_rules::Fault& fault : faults) {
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
    FaultList faults(&verdict.faults);

    const LoadedStage base = loadStage(resourceRoot, stage, static_cast<int>(kAuthoredMapHeight));
    verdict.points = static_cast<int>(base.points.size());
    verdict.segmentList = segmentsOf(base.table());
    verdict.segments = static_cast<int>(verdict.segmentList.size());
    verdict.oddPoints = static_cast<int>(oddPointsOf(base.table()).size());
    verdict.shape = base.table().positions();
    faults.add(fileFaults(base));
    if (!verdict.faults.empty()) return verdict;
    faults.add(spreadFaults(base));

    const std::vector<int> stroke = solveStroke(base.table());
    for (int height : kVisibleHeights) {
        const LoadedStage phone = loadStage(resourceRoot, stage, height);
        faults.add(geometryFaults(phone));
        const std::string replay = replayStroke(phone.model, stroke);
        if (!replay.empty()) faults.add({{"replay", replay + " at height " + std::to_string(height)}});
    }
    return verdict;
}
