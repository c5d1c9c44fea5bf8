#pragma once
// Screen figures for laying the screens out on windows taller (or shorter) than the base size of
// 320 x 480 design points (480 x 320 in landscape).
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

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

    // The frame a screen lays itself out in, origin at the bottom-left. The screens are made for
    // windows at least 480 points tall upright (the base height) and 270 sideways (a 16:9 phone).
    // A shorter window, such as a 3:4 tablet upright or a 19.5:9 phone sideways, gets the frame of
    // a 16:9 phone's height (569 upright, 270 sideways) with the window's shape, and the screen is
    // shown scaled down into the window, so that nothing runs off an edge or into its neighbour.
    // Any other window is its own frame.
    struct ScreenFrame {
        engine::Size size;
        float scale = 1.0f;    // window points per frame point, at most 1
        engine::Vec2 bgRate;   // the background scale rate (getBGScaleRate) of the frame
        engine::Vec2 centre() const { return {size.width / 2, size.height / 2}; }
    };
    static constexpr float kShortestPortraitWindow = 480.0f;
    static constexpr float kShortestLandscapeWindow = 270.0f;
    static constexpr float kPortraitFallbackFrameHeight = 320.0f * 16.0f / 9.0f;
    static constexpr float kLandscapeFallbackFrameHeight = 480.0f * 9.0f / 16.0f;
    static ScreenFrame getScreenFrame();
    static ScreenFrame computeScreenFrame(engine::Size window);
    // Shows a screen laid out in getScreenFrame() whole in the window: the node is scaled by the
    // frame's scale about the window's bottom-left corner.
    static void fitScreenToWindow(engine::Node* screen);
};
