/*
 * Replays a stroke on a copy of the board, one drag per segment, and returns a message at the
 * first mismatch. The table gives positions, while the model decides what each touch takes.
 * Messages count points from 1, so index 0 reads as 1.
 */
#include "StrokeReplay.h"

#include "engine/core/Geometry.h"

namespace {

constexpr float kFingerStep = 1.0f;

}  // namespace

std::string replayStroke(const StrokeModel& board, const std::vector<int>& stroke) {
    if (stroke.empty()) return "there is no stroke to trace";
    StrokeModel model = board;
    // Bound to the copy, so the completeness check at the end sees this replay's progress.
    const SegmentTable& table = model.table();

    if (model.begin(table.position(stroke.front())) == 0 || model.currentPoint() != stroke.front()) {
        return "a touch on point " + std::to_string(stroke.front() + 1) +
               " does not begin the stroke there";
    }

    for (size_t step = 1; step < stroke.size(); ++step) {
        const int current = model.currentPoint();
        const int target = stroke[step];
        const engine::Vec2 from = table.position(current);
        const engine::Vec2 to = table.position(target);
        int taken = -1;
        // Ends at the first point taken, even a wrong one, which the check below then reports.
        for (engine::Vec2 place : engine::dragSteps(from, to, kFingerStep)) {
            taken = model.extend(place);
            if (taken >= 0) break;
        }
        if (taken != target) {
            return "tracing " + std::to_string(current + 1) + "-" + std::to_string(target + 1) +
                   " takes " + (taken < 0 ? "nothing" : "point " + std::to_string(taken + 1));
        }
    }
    if (!table.isComplete()) return "the stroke leaves segments untraced";
    return "";
}
