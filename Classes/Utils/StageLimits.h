#pragma once
// The largest stage the game loads and the stage tool checks: twice what a board can show. The
// rules keep every point two pick radii (50 points) from every other on the smallest window, which
// holds about fifty, and segments meeting at a point 20 degrees apart, so at most eighteen a point
// (some five hundred in all). A larger file is broken or hostile: refused, it cannot exhaust a
// phone's memory, stall the board's per-move scans or the drawing of a frame, or the stage tool.
struct StageLimits {
    static constexpr int kMaxPoints = 100;
    static constexpr int kMaxSegments = 1000;
};
