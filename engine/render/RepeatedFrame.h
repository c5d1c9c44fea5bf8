#pragma once
// Which part of a frame repeats the frame before it. Most of a screen stays as it was from one
// frame to the next (the background, the untraced figure, the band): the draw calls that begin a
// frame are the same calls with the same vertices as last time, and only the later ones (the
// finger bar, particles, a label) change. A backend that keeps the picture as it stood after those
// first calls can put it back instead of drawing them again.
//
// The frame's calls are recorded; each new call is compared with the previous frame's call at the
// same place. The picture after the first `held` calls stays good for as long as every frame
// repeats at least those calls.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A recorded call; its vertices and indices stay good until the frame records another call.
struct DrawCall {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::span<const Vertex> vertices;
    std::span<const int> indices;
};

class RepeatedFrame {
public:
    // Starts a new frame; the one recorded so far becomes the one compared with. A frame drawn
    // with another key (clear colour, scale, output size) repeats nothing of the last.
    void startFrame(std::span<const float> key);
    // The next frame repeats nothing, whatever its key: what was shown is gone (a window uncovered).
    void forget();

    // Records the call and compares it with the previous frame's call at its place.
    void record(TextureId texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices, BlendMode blend);

    // The calls recorded so far, and whether each is the previous frame's call at its place.
    size_t callCount() const { return current_.calls.size(); }
    bool sameAsLast(size_t index) const { return index < current_.calls.size() && same_[index]; }
    // Every call so far repeats the previous frame and there were no more: so far, the frame gives
    // the very pixels of the last one.
    bool repeatsWhole() const { return repeating_ && current_.calls.size() == previous_.calls.size(); }
    DrawCall call(size_t index) const { return current_.call(index); }

    // The kept picture: made after `count` calls of this frame. It stays usable while later
    // frames repeat at least that many calls; usableHeld() says how many it covers, 0 for none.
    void holdAfter(size_t count) { held_ = count; }
    size_t usableHeld() const { return held_ <= repeated_ ? held_ : 0; }
    void dropHeld() { held_ = 0; }

private:
    // One frame's calls. Their vertices and indices lie end to end in buffers that all of them
    // share and that keep their capacity from frame to frame: a frame allocates only when it draws
    // more than every frame before it, wherever its calls come, go or move to (a traced segment's
    // line drawn before the particles moves them a place on).
    struct Recorded {
        struct Call {
            TextureId texture;
            BlendMode blend;
            size_t firstVertex, vertexCount, firstIndex, indexCount;
        };
        std::vector<Call> calls;
        std::vector<Vertex> vertices;
        std::vector<int> indices;

        DrawCall call(size_t index) const;
        void clear();
    };

    Recorded previous_, current_;
    std::vector<bool> same_;                        // by call of this frame
    bool keySame_ = false;
    std::vector<float> key_;
    size_t repeated_ = 0;
    bool repeating_ = true;
    size_t held_ = 0;
};

}  // namespace engine
