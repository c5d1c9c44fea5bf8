#pragma once
// Paces a window's loop at the game's frame rate whatever the display's refresh rate, by sleeping
// until the next frame is due. It is the pace even where the renderer waits for the display
// (vsync): a frame that repeats the last is not presented, so nothing else would wait for it.
#include <SDL_stdinc.h>

namespace runner {

class FramePacer {
public:
    FramePacer();
    void waitForNextFrame();

private:
    Uint64 ticksPerFrame_;
    Uint64 next_;
};

// With STROKELANDER_FRAME_STATS=1 in the environment, a window's loop says on standard error, once
// a second, how it kept the pace: `strokelander: frame stats: 60 stepped, 2 presented, longest gap
// 17.3 ms` (the gap between two frames that stepped the game). The window benchmark reads it.
class FrameStats {
public:
    FrameStats();
    void frameStepped(bool presented);

private:
    bool on_;
    Uint64 frequency_, secondStart_ = 0, lastStep_ = 0;
    int stepped_ = 0, presented_ = 0;
    double longestGapMs_ = 0;
};

}  // namespace runner
