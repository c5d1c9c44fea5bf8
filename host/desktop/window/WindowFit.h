#pragma once
// How the game's frame sits in a window of another size. The frame (--size, fixed at launch as a
// phone's screen is) is scaled uniformly to the largest picture that fits the window's drawable
// area and centred; what is left over on two sides are bars. Clicks and touches go back through the
// same fit.
namespace runner {

struct PictureFit {
    float scale = 1;           // output pixels per frame pixel
    int left = 0, top = 0;     // the picture's top-left corner in output pixels
    int width = 0, height = 0; // the picture's size in output pixels
};

PictureFit fitPicture(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

// An output pixel (origin top-left) as a pixel of the frame; outside the picture it lies outside
// the frame.
struct FramePoint {
    float x = 0, y = 0;
};
FramePoint outputToFrame(const PictureFit& fit, float outputX, float outputY);

// The window's size at start: the frame's, made smaller with its shape kept when the display's
// usable area cannot hold it; never larger than the frame.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize startingWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

// The smallest window that keeps the picture readable: the frame's shape with its short side 270
// pixels (a phone's 480 x 270 at half its size), never larger than the frame itself or the usable
// area (then the starting size's).
WindowSize minimumWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

}  // namespace runner
