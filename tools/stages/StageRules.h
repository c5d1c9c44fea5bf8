#pragma once
// The rules every stage file meets so that the board plays it well, checked on the stage as the
// game loads it (LoadedStage). Each broken rule is a Fault; `what` names the element that breaks
// it (points, a segment, ...) so that the same fault seen at several phone heights is told once.
#include <string>
#include <vector>

#include "GameLayer.h"
#include "LoadedStage.h"
#include "PointObject.h"
#include "Utils/BoardMapping.h"

namespace stage_rules {

// Portrait phones keep a width of 320 design points; these heights span 3:2 to 20:9 screens.
inline constexpr int kVisibleHeights[] = {480, 500, 533, 569, 600, 640, 680, 720};
inline constexpr float kBoardWidth = kUprightBoardWidth;
// Two points this far apart never both lie under the finger.
inline constexpr float kMinPointDistance = 2 * GameLayer::kPickRadius;
inline constexpr float kMinClearance = 30.0f;         // segment to a point not its own
inline constexpr float kEdgeMargin = kBoardEdgeMargin;   // left, right and bottom
inline constexpr float kMinSegmentAngleDegrees = 20.0f;
inline constexpr float kMinSpread = 0.6f;             // share of the usable width and height

struct Fault {
    std::string what;
    std::string text;
};

struct Segment {
    int from;   // point indexes (number - 1), from < to
    int to;
};

// The segments of the table, each once (entries above the diagonal that are positive).
std::vector<Segment> segmentsOf(const SegmentTable& table);
std::vector<int> oddPointsOf(const SegmentTable& table);

// Names 1..N, neighbour entries that name another point with a count of exactly 1, every segment
// listed at both ends, and a figure that one stroke clears.
std::vector<Fault> fileFaults(const LoadedStage& stage);
// Distances, clearances, overlaps, margins, the heads-up band and angles at the stage's height.
std::vector<Fault> geometryFaults(const LoadedStage& stage);
// The figure spans most of the area that is usable at every height.
std::vector<Fault> spreadFaults(const LoadedStage& stage);

}  // namespace stage_rules
