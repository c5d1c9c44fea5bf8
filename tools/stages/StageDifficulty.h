#pragma once
// How hard a stage is, measured from the figure alone: the chance that a player who does not plan
// ahead gets stuck. That player starts where a stroke may start (at one of the two points with an
// odd number of segments when there are two, anywhere else) and at every point takes one of its
// untraced segments at random. A newcomer plays much like that, and each time the stroke gets stuck
// the stage has to be begun again: the chance grows with the number of places where a line that
// looks as good as the others cuts off part of the figure, and not with the figure's mere length
// (a long ring never fails).
#include <vector>

#include "StageRules.h"

namespace stage_difficulty {

// Strokes played for the chance; the sequence of choices is the same on every run, so a stage's
// difficulty never changes while its figure stays the same.
inline constexpr int kRandomStrokes = 20000;
// A figure so large that those strokes would trace more segments than this in all plays fewer
// (at least one): the stage tool stays quick on a figure at the loader's limits, and every figure a
// board can show (a few hundred segments at most) plays them all.
inline constexpr long long kMaxTracedSegments = 4000000;
// The exact search for a stroke that gets stuck gives up after this many positions, and then only
// the random strokes tell whether the stage can be failed.
inline constexpr long long kMaxSearchedPositions = 2000000;

struct Difficulty {
    double failChance = 0;   // share of the random strokes that get stuck, 0 to 1
    bool canFail = false;    // some stroke from a valid start gets stuck
};

// A figure of pointCount points; every segment once, each a count of 1. A figure that no single
// stroke clears (more than two odd points) fails always.
Difficulty measure(int pointCount, const std::vector<stage_rules::Segment>& segments);

}  // namespace stage_difficulty
