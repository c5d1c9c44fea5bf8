#pragma once
// Drags a finger along a stroke the way the board reads touches, to prove that the stroke clears
// the stage on the board and that no other point catches the finger on the way.
#include <string>
#include <vector>

#include "StrokeModel.h"

// On a copy of `board` (a stroke not yet begun), the finger touches down on the stroke's first
// point, then moves along each segment in steps of one design point, each step one touch move of
// the board's own rules. Empty when every step takes the next point of the stroke and the figure
// is complete at the end; otherwise what went wrong.
std::string replayStroke(const StrokeModel& board, const std::vector<int>& stroke);
