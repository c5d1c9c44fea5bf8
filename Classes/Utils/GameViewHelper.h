#pragma once
// Screen figures for laying the screens out on windows taller (or shorter) than the base size of
// 320 x 480 design points (480 x 320 in landscape).
#include "engine/core/Geometry.h"

class GameViewHelper {
public:
    GameViewHelper() = delete;

    // How much the window exceeds the base size on each axis. Computed from the window size on the
    // first call and kept for the life of the process.
    static engine::Vec2 getBGScaleRate();
    // Drops the kept rate, for a fresh start in the same process (tests, the runner's restarts)
    // after Director::reset(); the next getBGScaleRate() computes it again.
    static void forgetBGScaleRate();
    // The rate for a given window: portrait base when the width is less than the height, landscape
    // base otherwise (a square window counts as landscape).
    static engine::Vec2 computeBGScaleRate(engine::Size window);
    // Height of the band at the top that the host's banner ad may cover.
    static float getAdHeight() { return 50.0f; }
    // True when the visible height is strictly greater than the visible width.
    static bool isOrientationPortrait();
};
