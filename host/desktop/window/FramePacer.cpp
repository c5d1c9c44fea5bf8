/*
 * Holds a loop to a fixed frame rate with SDL's performance counter, and measures how well it was
 * held. FramePacer keeps a running deadline and sleeps up to it; FrameStats counts steps and
 * reports them about once a second.
 */
#include "FramePacer.h"

#include <SDL_timer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FrameRate.h"

namespace runner {

namespace {

// After a stall (a dragged window, a slow disk) the loop starts afresh instead of racing through
// the frames it missed.
constexpr int kMaxFramesBehind = 5;

}  // namespace

FramePacer::FramePacer()
    : ticksPerFrame_(SDL_GetPerformanceFrequency() / kFramesPerSecond), next_(SDL_GetPerformanceCounter()) {}

void FramePacer::waitForNextFrame() {
    // Counted from the last deadline, not from now, so a late wake-up shortens the next wait
    // instead of adding up.
    next_ += ticksPerFrame_;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < next_) {
        SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / SDL_GetPerformanceFrequency()));
    } else if (now - next_ > ticksPerFrame_ * kMaxFramesBehind) {
        // A smaller lag keeps its deadline, and the following calls return at once until it is
        // made up.
        next_ = now;
    }
}

FrameStats::FrameStats() : frequency_(SDL_GetPerformanceFrequency()) {
    const char* value = std::getenv("STROKELANDER_FRAME_STATS");
    on_ = value && *value && std::strcmp(value, "0") != 0;
}

void FrameStats::frameStepped(bool presented) {
    if (!on_) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (secondStart_ == 0) secondStart_ = now;
    if (lastStep_ != 0) {
        const double gapMs = static_cast<double>(now - lastStep_) * 1000.0 / static_cast<double>(frequency_);
        if (gapMs > longestGapMs_) longestGapMs_ = gapMs;
    }
    lastStep_ = now;
    ++stepped_;
    if (presented) ++presented_;
    if (now - secondStart_ >= frequency_) {
        std::fprintf(stderr, "strokelander: frame stats: %d stepped, %d presented, longest gap %.1f ms\n",
                     stepped_, presented_, longestGapMs_);
        // lastStep_ stays, so a gap that spans two reports is still measured.
        secondStart_ = now;
        stepped_ = presented_ = 0;
        longestGapMs_ = 0;
    }
}

}  // namespace runner
