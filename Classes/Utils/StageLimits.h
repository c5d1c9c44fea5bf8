#pragma once
// The largest stage the game loads and the stage tool checks. Far beyond any figure a phone can
// show (the committed stages have at most a few dozen points), and small enough that a broken or
// hostile stage file cannot exhaust a phone's memory or stall the board's per-move scans.
struct StageLimits {
    static constexpr int kMaxPoints = 1000;
    static constexpr int kMaxSegments = 10000;
};
