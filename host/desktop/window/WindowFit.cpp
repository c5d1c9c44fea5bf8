/*
 * Works out the sizes and positions that relate the game's frame to a window. fitPicture() centres
 * the scaled frame in the output, and outputToFrame() uses that fit to turn output points back
 * into frame points. The two window size functions choose how large a window opens and how small
 * it may become.
 */
#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace runner {

PictureFit fitPicture(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    PictureFit fit;
    // The smaller ratio lets both sides fit: 540x960 in 1280x720 gives min(2.37, 0.75) = 0.75, so
    // a 405x720 picture with left = 875 / 2 = 437.
    fit.scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(frameWidth),
                         static_cast<float>(outputHeight) / static_cast<float>(frameHeight));
    // The side that fills the output takes the output's size exactly: no stray line of bar.
    fit.width = std::min(outputWidth, static_cast<int>(std::lround(frameWidth * fit.scale)));
    fit.height = std::min(outputHeight, static_cast<int>(std::lround(frameHeight * fit.scale)));
    fit.left = (outputWidth - fit.width) / 2;
    fit.top = (outputHeight - fit.height) / 2;
    return fit;
}

// The inverse of the fit: with scale 0.75 and left 437, x = 842 gives 405 / 0.75 = 540. Points on
// the bars are not clamped and come out below 0 or beyond the frame.
FramePoint outputToFrame(const PictureFit& fit, float outputX, float outputY) {
    if (fit.scale <= 0) return {outputX, outputY};
    return {(outputX - static_cast<float>(fit.left)) / fit.scale,
            (outputY - static_cast<float>(fit.top)) / fit.scale};
}

WindowSize startingWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {frameWidth, frameHeight};
    // The 1.0 keeps the frame from being enlarged, and one factor for both sides keeps its shape.
    const double shrink = std::min({1.0, static_cast<double>(usableWidth) / frameWidth,
                                    static_cast<double>(usableHeight) / frameHeight});
    if (shrink >= 1.0) return {frameWidth, frameHeight};
    // Rounded down, so that the window stays inside the usable area (the nudge keeps 540 x 0.8
    // at 432 where the quotient came out a hair short).
    constexpr double kNudge = 1e-9;
    return {std::max(1, static_cast<int>(std::floor(frameWidth * shrink + kNudge))),
            std::max(1, static_cast<int>(std::floor(frameHeight * shrink + kNudge)))};
}

WindowSize minimumWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    constexpr double kShortSide = 270;
    const double shrink = std::min(1.0, kShortSide / std::min(frameWidth, frameHeight));
    const WindowSize readable{static_cast<int>(std::lround(frameWidth * shrink)),
                              static_cast<int>(std::lround(frameHeight * shrink))};
    const WindowSize starting = startingWindowSize(frameWidth, frameHeight, usableWidth, usableHeight);
    // The minimum must not exceed the opening size. A 540x960 frame gives 270x480, but with only
    // 400 usable rows the window opens at 225x400, and that becomes the minimum.
    if (readable.width > starting.width || readable.height > starting.height) return starting;
    return readable;
}

}  // namespace runner
