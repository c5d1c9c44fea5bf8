#pragma once
// One stroke that clears a stage, found on the board's own segment table: an Euler path that
// traces every remaining segment exactly once. The stage tool proves and prints it; the desktop
// runner's automatic player drags a finger along it.
#include <vector>

class SegmentTable;

// The most segments a table may hold for the solver to try; a broken stage file can claim billions.
constexpr long long kMaxSolvableSegments = 100000;

// Point indexes (0-based, as the table counts them), one more than the segments traced: the stroke
// starts at the lowest-numbered point of odd degree, or at the lowest-numbered point with a segment
// when every degree is even, and at each point takes the lowest-numbered neighbour that keeps the
// rest traceable (Hierholzer's construction), so that a stage always gets the same stroke.
// Empty when there is nothing to trace or no single stroke can: more than two points of odd degree,
// segments in two or more separate pieces, a table that is not symmetric, a segment from a point to
// itself, or more than kMaxSolvableSegments segments. Entries of 0 or less count as no segment.
std::vector<int> solveStroke(const SegmentTable& table);
