/*
 * Finds how many draw calls at the start of a frame match the frame before. startFrame turns the
 * recorded frame into the one compared with, then record compares each call with its counterpart
 * there before storing it. repeated_ stops growing at the first mismatch, and usableHeld measures
 * the kept picture against it.
 */
#include "engine/render/RepeatedFrame.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// Vertices are compared as bytes: a value drawn again is bit for bit the value drawn before.
static_assert(std::has_unique_object_representations_v<Color4B>);
static_assert(sizeof(Vertex) == sizeof(Vec2) * 2 + sizeof(Color4B), "Vertex has padding");

template <typename T>
bool sameBytes(std::span<const T> a, const std::vector<T>& b) {
    // An empty vector's data may be null, which memcmp must not be given even for zero bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

DrawCall RepeatedFrame::Recorded::call(size_t index) const {
    const Call& at = calls[index];
    return {at.texture, at.blend, std::span<const Vertex>(vertices).subspan(at.firstVertex, at.vertexCount),
            std::span<const int>(indices).subspan(at.firstIndex, at.indexCount)};
}

void RepeatedFrame::Recorded::clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
}

void RepeatedFrame::startFrame(std::span<const float> key) {
    // Swapping hands the older frame's buffers to the new one, so nothing is copied.
    std::swap(previous_, current_);
    current_.clear();
    repeated_ = 0;
    repeating_ = key.size() == key_.size() && std::equal(key.begin(), key.end(), key_.begin());
    // Stays fixed for the frame, while repeating_ drops at the first mismatch; later calls can
    // still be marked same.
    keySame_ = repeating_;
    if (!repeating_) {
        key_.assign(key.begin(), key.end());
        held_ = 0;
    }
}

void RepeatedFrame::forget() {
    key_.clear();
    held_ = 0;
}

void RepeatedFrame::record(TextureId texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, BlendMode blend) {
    const size_t index = current_.calls.size();
    // same_ never shrinks, so entries past the current call count are stale; sameAsLast checks the
    // count first.
    if (index == same_.size()) same_.push_back(false);
    bool same = false;
    if (keySame_ && index < previous_.calls.size()) {
        const DrawCall before = previous_.call(index);
        same = before.texture == texture && before.blend == blend && sameBytes(before.vertices, vertices) &&
               sameBytes(before.indices, indices);
    }
    // The offsets must be read before the inserts below: after one call of 4 vertices and 6
    // indices, the next starts at 4 and 6.
    current_.calls.push_back({texture, blend, current_.vertices.size(), vertices.size(), current_.indices.size(),
                              indices.size()});
    current_.vertices.insert(current_.vertices.end(), vertices.begin(), vertices.end());
    current_.indices.insert(current_.indices.end(), indices.begin(), indices.end());
    same_[index] = same;
    // Calls that come out same, same, changed, same leave repeated_ at 2.
    repeating_ = repeating_ && same;
    if (repeating_) ++repeated_;
}

}  // namespace engine
