#include "engine/render/KeptPicturePlan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/VectorRoom.h"

namespace engine {

namespace {

// A picture made while something moves keeps clear of it by this much, in pixels, so that the
// next frames' small moves (the finger bar turning) leave it good.
constexpr int kMovingMargin = 24;

bool overlap(const KeptPicturePlan::Box& a, const KeptPicturePlan::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

KeptPicturePlan::Box KeptPicturePlan::unite(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

KeptPicturePlan::Box KeptPicturePlan::inside(const Box& box, int width, int height) {
    return {std::clamp(box.left, 0, width), std::clamp(box.top, 0, height), std::clamp(box.right, 0, width),
            std::clamp(box.bottom, 0, height)};
}

void KeptPicturePlan::Region::clear() {
    boxes_.clear();
    bounds_ = {};
}

void KeptPicturePlan::Region::makeRoomFor(size_t boxes) { makeRoom(boxes_, boxes); }

void KeptPicturePlan::Region::add(const Box& box, int margin) {
    const Box grown{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    bounds_ = boxes_.empty() ? grown : unite(bounds_, grown);
    boxes_.push_back(grown);
}

bool KeptPicturePlan::Region::meets(const Box& box) const {
    if (boxes_.empty() || !overlap(bounds_, box)) return false;
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& live) { return overlap(live, box); });
}

KeptPicturePlan::Box KeptPicturePlan::liveBounds(const std::vector<Box>& boxes) const {
    Box bounds{};
    for (size_t k = 0; k < live_.size(); ++k) bounds = k == 0 ? boxes[live_[k]] : unite(bounds, boxes[live_[k]]);
    return bounds;
}

size_t KeptPicturePlan::leadingHeld() const {
    size_t count = 0;
    while (count < held_.size() && held_[count] == count) ++count;
    return count;
}

bool KeptPicturePlan::plan(const RepeatedFrame& frame, const std::vector<Box>& boxes, bool pictureKept) {
    const size_t count = frame.callCount();
    // Room for every call in each list, taken at once: which calls are kept and which are live
    // changes from frame to frame, and a frame that draws no more calls than before allocates
    // nothing.
    for (std::vector<size_t>* calls : {&held_, &live_, &madeHeld_, &madeLive_}) makeRoom(*calls, count);
    region_.makeRoomFor(count);
    // The kept picture, if every call it holds is still there, the same, and under no live call.
    bool keeps = pictureKept && !held_.empty();
    if (keeps) {
        live_.clear();
        region_.clear();
        size_t next = 0;
        for (size_t i = 0; i < count && keeps; ++i) {
            if (next < held_.size() && held_[next] == i) {
                ++next;
                keeps = frame.sameAsLast(i) && !region_.meets(boxes[i]);
            } else {
                live_.push_back(i);
                region_.add(boxes[i], 0);
            }
        }
        keeps = keeps && next == held_.size();
    }
    // The picture as it would be made now.
    madeHeld_.clear();
    madeLive_.clear();
    region_.clear();
    for (size_t i = 0; i < count; ++i) {
        if (frame.sameAsLast(i) && !region_.meets(boxes[i])) {
            madeHeld_.push_back(i);
        } else {
            madeLive_.push_back(i);
            region_.add(boxes[i], kMovingMargin);
        }
    }
    if (keeps && (live_.empty() || madeLive_.size() * 2 > live_.size())) return false;
    std::swap(held_, madeHeld_);
    std::swap(live_, madeLive_);
    return true;
}

void KeptPicturePlan::measure(const RepeatedFrame& frame, float scaleX, float scaleY, float designHeight,
                              float left, float top, std::vector<Box>& boxes) {
    const size_t count = frame.callCount();
    boxes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const Vertex& v : frame.call(i).vertices) {
            const float x = v.position.x * scaleX + left;
            const float y = (designHeight - v.position.y) * scaleY + top;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        // A pixel or two beyond the vertices: what rounding and filtering may touch. A call with
        // a point that is not a number could touch anything.
        constexpr float kFar = 1e6f;
        const bool finite = std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
        const auto pixel = [&](float value, float otherwise) {
            return static_cast<int>(std::clamp(finite ? value : otherwise, -kFar, kFar));
        };
        boxes[i] = {pixel(std::floor(minX) - 2, -kFar), pixel(std::floor(minY) - 2, -kFar),
                     pixel(std::ceil(maxX) + 2, kFar), pixel(std::ceil(maxY) + 2, kFar)};
    }
}

}  // namespace engine
