#include "engine/render/BackBufferCheck.h"

#include <algorithm>

namespace engine {

namespace {

// Frames that show the buffer kept before it is trusted: a chain of buffers that happens to hand
// back the right one once or twice (as after a resize) is caught by the next.
constexpr int kFramesToTrust = 3;
// The side of the region read at most: a small read, where a whole frame's would cost a frame.
constexpr int kMostSide = 96;
// After this many frames in which the region did not change, one where something changes is
// looked for.
constexpr int kFramesBeforeAnotherRegion = 4;
// Once trusted, one frame in this many is read again (about every 10 s at 60 frames a second), so
// that a driver that changes how it presents with no window event to say so is caught.
constexpr int kFramesBetweenChecks = 600;

}  // namespace

std::optional<BackBufferCheck::Box> BackBufferCheck::regionFor(const Box& changed, int outputWidth,
                                                               int outputHeight) {
    if (verdict_ == Verdict::DoesNotKeep) return std::nullopt;
    if (keeps()) {
        if (++framesSinceCheck_ < kFramesBetweenChecks) return std::nullopt;
        framesSinceCheck_ = 0;
        region_.reset();
    }
    if (!region_) {
        const Box inside = KeptPicturePlan::inside(changed, outputWidth, outputHeight);
        if (KeptPicturePlan::isEmpty(inside)) return std::nullopt;
        const int width = std::min(kMostSide, inside.right - inside.left);
        const int height = std::min(kMostSide, inside.bottom - inside.top);
        const int left = (inside.left + inside.right - width) / 2, top = (inside.top + inside.bottom - height) / 2;
        region_ = Box{left, top, left + width, top + height};
        forgetReads();
    }
    // The output may have shrunk since the region was chosen.
    if (region_->right > outputWidth || region_->bottom > outputHeight) {
        region_.reset();
        return std::nullopt;
    }
    return region_;
}

void BackBufferCheck::judge(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    if (verdict_ == Verdict::DoesNotKeep) return;
    if (before.empty() || before != after) {
        verdict_ = Verdict::DoesNotKeep;
        return;
    }
    if (keeps()) return;
    // The same pixels in the region as at one of the last presents prove nothing: an older buffer
    // holds them too.
    const bool readBefore = !recentBefore_.front().empty();
    const bool unseen = std::none_of(recentBefore_.begin(), recentBefore_.end(),
                                     [&](const std::vector<uint8_t>& read) { return read == before; });
    if (readBefore && unseen) {
        framesWithoutChange_ = 0;
        if (++framesAgreeing_ >= kFramesToTrust) verdict_ = Verdict::Keeps;
    } else if (readBefore && ++framesWithoutChange_ >= kFramesBeforeAnotherRegion) {
        region_.reset();
        framesWithoutChange_ = 0;
    }
    std::rotate(recentBefore_.rbegin(), recentBefore_.rbegin() + 1, recentBefore_.rend());
    recentBefore_.front() = before;
}

void BackBufferCheck::forgetReads() {
    for (std::vector<uint8_t>& read : recentBefore_) read.clear();
}

void BackBufferCheck::watchAgain() {
    if (verdict_ == Verdict::DoesNotKeep) return;
    verdict_ = Verdict::Watching;
    framesSinceCheck_ = 0;
    region_.reset();
    forgetReads();
    framesAgreeing_ = 0;
    framesWithoutChange_ = 0;
}

}  // namespace engine
