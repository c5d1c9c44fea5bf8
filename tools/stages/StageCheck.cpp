/*
 * Judges one stage in two passes. The first loads it once at the authored map height, fills in the
 * counts and shape, and applies the file rules; a fault there ends the check. The second pass
 * measures difficulty, solves one stroke, then loads the stage again for each window size to test
 * the geometry and replay that stroke. One FaultReport runs through both passes, and its lines
 * become the verdict's faults.
 */
#include "StageCheck.h"

#include <filesystem>

#include "MapLabels.h"
#include "StrokeReplay.h"
#include "StrokeSolver.h"

StageVerdict checkStage(const std::string& resourceRoot, int stage) {
    using namespace stage_rules;
    StageVerdict verdict;
    verdict.stage = stage;
    const MapLabels labels = readMapLabels(std::filesystem::path(resourceRoot) / "maps" /
                                           ("map_stage" + std::to_string(stage) + ".tmx"));
    verdict.title = labels.title;
    verdict.family = labels.family;
    FaultReport report;

    const LoadedStage base = loadStage(resourceRoot, stage, static_cast<int>(kAuthoredMapHeight));
    verdict.points = static_cast<int>(base.points.size());
    verdict.segmentList = segmentsOf(base.table());
    verdict.segments = static_cast<int>(verdict.segmentList.size());
    verdict.oddPoints = static_cast<int>(oddPointsOf(base.table()).size());
    verdict.shape = base.table().positions();
    fileFaults(base, report);
    // A figure with file faults goes no further, so its verdict keeps the default difficulty and
    // an empty fingers list. Past this point the solver is known to find a stroke, because
    // fileFaults reports a figure without one.
    if (!report.empty()) {
        verdict.faults = report.lines();
        return verdict;
    }
    spreadFaults(base, report);
    sidewaysFigureFaults(base, report);
    report.endWindow();
    verdict.difficulty = stage_difficulty::measure(verdict.points, verdict.segmentList);

    // Solved once and replayed in each window, so a replay fault comes from the placement or the
    // board's model there and not from a different stroke.
    const std::vector<int> stroke = solveStroke(base.table());
    std::vector<engine::Size> windows;
    for (int height : kVisibleHeights) {
        windows.push_back(engine::Size(kUprightBoardWidth, static_cast<float>(height)));
    }
    for (engine::Size frame : kOtherSidewaysFrames) windows.push_back(visibleSizeOf(frame));
    auto checkWindow = [&](const LoadedStage& phone) {
        geometryFaults(phone, report);
        if (report.open("replay")) {
            const std::string replay = replayStroke(phone.model, stroke);
            if (!replay.empty()) report.add("replay", [&] { return replay + " " + windowName(phone); });
        }
    };
    for (engine::Size window : windows) {
        checkWindow(loadStage(resourceRoot, stage, window));
        report.endWindow();
    }
    for (engine::Size frame : kSidewaysPhoneFrames) {
        const LoadedStage phone = loadStage(resourceRoot, stage, visibleSizeOf(frame));
        checkWindow(phone);
        fingerFaults(phone, frame, report);
        verdict.fingers.push_back(fingerFigures(phone, frame));
        report.endWindow();
    }
    verdict.faults = report.lines();
    return verdict;
}
