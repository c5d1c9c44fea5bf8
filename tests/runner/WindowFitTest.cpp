// The fit of the game's frame into a window: uniform scale, centred, bars on the sides left over;
// clicks mapped back through it; and the window's size at start on displays of every size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WindowFit.h"

namespace {

using runner::fitPicture;
using runner::outputToFrame;
using runner::startingWindowSize;

TEST(WindowFitTest, TheFrameScalesUniformlyToTheLargestPictureThatFitsAndIsCentred) {
    struct Case {
        int frameW, frameH, outputW, outputH;
        float scale;
        int left, top, width, height;
    } cases[] = {
        {540, 960, 540, 960, 1.0f, 0, 0, 540, 960},          // the frame's own size: no bars
        {540, 960, 432, 768, 0.8f, 0, 0, 432, 768},          // the same shape, smaller
        {540, 960, 900, 600, 0.625f, 281, 0, 338, 600},      // wide window: bars left and right
        {540, 960, 540, 1200, 1.0f, 0, 120, 540, 960},       // tall window: bars above and below
        {540, 960, 1366, 768, 0.8f, 467, 0, 432, 768},       // fullscreen on a laptop
        {960, 540, 1366, 768, 1366.0f / 960, 0, 0, 1366, 768},  // landscape: the width fills
        {540, 960, 1080, 1920, 2.0f, 0, 0, 1080, 1920},      // a high-DPI drawable: twice the pixels
    };
    for (const Case& c : cases) {
        const auto fit = fitPicture(c.frameW, c.frameH, c.outputW, c.outputH);
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " into " << c.outputW
                                        << "x" << c.outputH);
        EXPECT_NEAR(fit.scale, c.scale, 1e-3);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_LE(std::abs(fit.width - c.width), 1);
        EXPECT_LE(std::abs(fit.height - c.height), 1);
        EXPECT_LE(fit.left + fit.width, c.outputW);
        EXPECT_LE(fit.top + fit.height, c.outputH);
    }
}

TEST(WindowFitTest, AnOutputPointGoesBackToTheFramePixelDrawnThere) {
    const auto fit = fitPicture(540, 960, 900, 600);
    const auto centre = outputToFrame(fit, 450, 300);
    EXPECT_NEAR(centre.x, 270, 1);
    EXPECT_NEAR(centre.y, 480, 1);
    const auto corner = outputToFrame(fit, static_cast<float>(fit.left), 0);
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
    EXPECT_LT(outputToFrame(fit, 10, 300).x, 0) << "a click in the left bar is left of the frame";
}

TEST(WindowFitTest, TheWindowStartsAtTheFramesSizeOrTheLargestOfItsShapeThatTheDisplayHolds) {
    struct Case {
        int frameW, frameH, usableW, usableH, width, height;
    } cases[] = {
        {540, 960, 1920, 1040, 540, 960},       // fits under a panel of 40
        {540, 960, 1920, 900, 506, 900},        // the height decides
        {540, 960, 1366, 768, 432, 768},
        {540, 960, 1280, 800, 450, 800},
        {540, 960, 2560, 1440, 540, 960},       // never larger than the frame
        {1080, 1920, 1366, 768, 432, 768},      // --size asks for more: as much as fits
        {1080, 1920, 3840, 2160, 1080, 1920},
        {960, 540, 800, 600, 800, 450},         // landscape
        {540, 960, 0, 0, 540, 960},             // no display reported: the frame as it is
    };
    for (const Case& c : cases) {
        const auto size = startingWindowSize(c.frameW, c.frameH, c.usableW, c.usableH);
        EXPECT_EQ(size.width, c.width) << c.frameW << "x" << c.frameH << " on " << c.usableW << "x"
                                       << c.usableH;
        EXPECT_EQ(size.height, c.height) << c.frameW << "x" << c.frameH << " on " << c.usableW
                                         << "x" << c.usableH;
    }
}

}  // namespace

namespace {

TEST(WindowFitTest, TheSmallestWindowKeepsThePicturesShortSideAt270PixelsWhereItCan) {
    struct Case {
        int frameW, frameH, usableW, usableH, minW, minH;
    } cases[] = {
        {540, 960, 1366, 740, 270, 480},     // upright on a laptop: half a 540 x 960 frame
        {960, 540, 1366, 740, 480, 270},     // sideways
        {1000, 1000, 1920, 1040, 270, 270},  // square
        {1080, 2340, 1920, 1040, 270, 585},  // a tall phone: the shape is kept
        {200, 300, 1920, 1040, 200, 300},    // a frame smaller than that: the frame itself
        {540, 960, 400, 400, 225, 400},      // a display that cannot hold it: the starting size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " on " << c.usableW << "x"
                                        << c.usableH);
        const auto size = runner::minimumWindowSize(c.frameW, c.frameH, c.usableW, c.usableH);
        EXPECT_EQ(size.width, c.minW);
        EXPECT_EQ(size.height, c.minH);
    }
}

}  // namespace
