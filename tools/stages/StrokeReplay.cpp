#include "StrokeReplay.h"

#include <cmath>

#include "GameLayer.h"

namespace {

constexpr float kFingerStep = 1.0f;

bool isNear(engine::Vec2 finger, engine::Vec2 point) {
    return finger.distance(point) < GameLayer::kPickRadius;
}

}  // namespace

std::string replayStroke(const SegmentTable& board, const std::vector<int>& stroke) {
    if (stroke.empty()) return "there is no stroke to trace";
    SegmentTable table = board;
    const int count = table.size();

    // Beginning a stroke takes the last point, in index order, within the pick radius.
    const engine::Vec2 touch = table.position(stroke.front());
    int begun = -1;
    for (int i = 0; i < count; ++i) {
        if (isNear(touch, table.position(i))) begun = i;
    }
    if (begun != stroke.front()) {
        return "a touch on point " + std::to_string(stroke.front() + 1) +
               " does not begin the stroke there";
    }

    int current = stroke.front();
    for (size_t step = 1; step < stroke.size(); ++step) {
        const int target = stroke[step];
        const engine::Vec2 from = table.position(current);
        const engine::Vec2 to = table.position(target);
        const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kFingerStep)));
        int taken = -1;
        for (int m = 1; m <= moves && taken < 0; ++m) {
            const engine::Vec2 finger = from + (to - from) * (static_cast<float>(m) / moves);
            for (int j = 0; j < count; ++j) {
                if (isNear(finger, table.position(j)) && table.get(current, j) > 0) {
                    taken = j;
                    break;
                }
            }
        }
        if (taken != target) {
            return "tracing " + std::to_string(current + 1) + "-" + std::to_string(target + 1) +
                   " takes " + (taken < 0 ? "nothing" : "point " + std::to_string(taken + 1));
        }
        table.add(current, target, -1);
        table.add(target, current, -1);
        current = target;
    }
    if (!table.isComplete()) return "the stroke leaves segments untraced";
    return "";
}
