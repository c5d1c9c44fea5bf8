#pragma once
// Drags a finger along a stroke the way the board reads touches, to prove that the stroke clears
// the stage on the board and that no other point catches the finger on the way.
#include <string>
#include <vector>

#include "Utils/SegmentTable.h"

// The finger touches down on the stroke's first point, then moves along each segment in steps of
// one design point. At every step the board's rule applies: the first point, in index order,
// within the pick radius that still has an untraced segment from the current point is taken.
// Empty when every step takes the next point of the stroke and the table is complete at the
// end; otherwise what went wrong.
std::string replayStroke(const SegmentTable& table, const std::vector<int>& stroke);
