#pragma once
// Whether a window's back buffer still holds the frame just presented once the present is done, so
// that the next frame need only draw where it changes. Nothing promises it: SDL says to take the
// back buffer as undefined after a present, and drivers differ (Mesa's GL on the CPU under X keeps
// it; a compositor's chain of buffers hands back one that is two or three frames old; EGL may
// clear it). So it is watched: a region where the frames change is read just before a present
// and just after. The two agreeing while the region differs from what it held at each of the last
// few frames read is one frame in which the buffer kept this frame, and not an older one or a
// cleared one; after a few of those it is trusted, and after one frame where the two differ it is
// not, for good. Trusted, it is read again now and then. Once what the window showed is lost (uncovered,
// resized, made fullscreen, which may change how the driver presents), it is watched again.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/KeptPicturePlan.h"

namespace engine {

class BackBufferCheck {
public:
    using Box = KeptPicturePlan::Box;

    bool keeps() const { return verdict_ == Verdict::Keeps; }
    bool watching() const { return verdict_ == Verdict::Watching; }
    // The region of the output to read around this frame's present, from the box where the frame
    // drew over the last one; nothing where there is nothing to read, or nothing to learn.
    std::optional<Box> regionFor(const Box& changed, int outputWidth, int outputHeight);
    // The region's pixels just before the present and just after it.
    void judge(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);
    void watchAgain();

private:
    enum class Verdict { Watching, Keeps, DoesNotKeep };
    void forgetReads();
    Verdict verdict_ = Verdict::Watching;
    std::optional<Box> region_;
    // The region's last reads before a present, the latest first: a chain of buffers hands back
    // one a few presents old, which agrees with this frame where the region shows what it showed
    // then (a blink), so a frame counts only where it is unlike all of them.
    std::array<std::vector<uint8_t>, 3> recentBefore_;
    int framesAgreeing_ = 0;
    int framesWithoutChange_ = 0;
    int framesSinceCheck_ = 0;
};

}  // namespace engine
