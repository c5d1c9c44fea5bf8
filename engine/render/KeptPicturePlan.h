#pragma once
// Which of a frame's calls a kept picture holds, and which are drawn over it each frame. Most of a
// screen stays as it was (RepeatedFrame.h), but what moves is not always last: the finger bar
// lies under the point markers, a breathing logo under the title's buttons. A call that repeats
// the last frame may be held in the picture, out of its turn, wherever no call drawn live before
// it touches its pixels: the picture then gives, pixel for pixel, what drawing every call in order
// gives. The picture stays good while each call it holds repeats and stays clear of the live calls
// before it; when it does not, or when a picture made now would leave less than half as many calls
// to draw live, it is made again.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/RepeatedFrame.h"

namespace engine {

class KeptPicturePlan {
public:
    // The pixels a call may touch (right and bottom exclusive), generously.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The smallest box holding both.
    static Box unite(const Box& a, const Box& b);
    // The part of the box inside an output of width x height pixels; empty (no pixel) outside.
    static Box inside(const Box& box, int width, int height);
    static bool isEmpty(const Box& box) { return box.left >= box.right || box.top >= box.bottom; }

    // Plans the calls of `frame` recorded so far, boxes[i] being call i's. `pictureKept`: the
    // backend holds the picture of held() from earlier frames. True when the picture is to be
    // made (again) of held(): drawn over the clear, in order; else the kept one serves. Either
    // way live() is then drawn over it, in order. An empty held() means no picture: the clear and
    // every call.
    bool plan(const RepeatedFrame& frame, const std::vector<Box>& boxes, bool pictureKept);
    // The boxes of the frame's calls, for world points drawn at (x * scaleX + left,
    // (designHeight - y) * scaleY + top) pixels.
    static void measure(const RepeatedFrame& frame, float scaleX, float scaleY, float designHeight,
                        float left, float top, std::vector<Box>& boxes);
    const std::vector<size_t>& held() const { return held_; }
    // How many of held() are the frame's first calls, in order: the start a picture is made from.
    size_t leadingHeld() const;
    const std::vector<size_t>& live() const { return live_; }
    // Where the live calls draw over the picture, boxes[i] being call i's; an empty box for none.
    Box liveBounds(const std::vector<Box>& boxes) const;

    // Makes the picture of held() again, in the same steps whatever keeps it (pixels in memory, a
    // texture, a framebuffer). It starts from the picture of the frame's repeated start where the
    // backend keeps one (`startKept`) and it still serves, else from the clear; the held calls that
    // begin the frame go over it, and where they are more than that picture covered, the picture so
    // far becomes the new one of the repeated start (`keepStart`, false where it cannot be kept):
    // a traced segment adds to the figure rather than drawing it whole again. Then the other held
    // calls. `drawHeld(from, to)` draws held()[from, to).
    template <class PutBackStart, class Clear, class DrawHeld, class KeepStart>
    void remakePicture(RepeatedFrame& frame, bool startKept, PutBackStart putBackStart, Clear clear,
                       DrawHeld drawHeld, KeepStart keepStart) const {
        const size_t leading = leadingHeld();
        const size_t from = startKept ? std::min(frame.usableHeld(), leading) : 0;
        if (from > 0) {
            putBackStart();
        } else {
            clear();
        }
        drawHeld(from, leading);
        if (leading > from && keepStart()) frame.holdAfter(leading);
        drawHeld(leading, held_.size());
    }

private:
    // The boxes of the live calls so far, with their bounds for a quick miss.
    class Region {
    public:
        void clear();
        void makeRoomFor(size_t boxes);
        void add(const Box& box, int margin);
        bool meets(const Box& box) const;

    private:
        std::vector<Box> boxes_;
        Box bounds_;
    };

    std::vector<size_t> held_, live_, madeHeld_, madeLive_;
    Region region_;
};

}  // namespace engine
