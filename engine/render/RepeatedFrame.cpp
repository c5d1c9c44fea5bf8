#include "engine/render/RepeatedFrame.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/VectorRoom.h"

namespace engine {

namespace {

// Vertices are compared as bytes: a value drawn again is bit for bit the value drawn before.
static_assert(std::has_unique_object_representations_v<Color4B>);
static_assert(sizeof(Vertex) == sizeof(Vec2) * 2 + sizeof(Color4B), "Vertex has padding");

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Copies into the capacity kept from earlier frames (assign alone would make room for exactly one
// more each time a particle effect's call grows).
template <typename T>
void keepCopy(std::vector<T>& kept, const std::vector<T>& from) {
    makeRoom(kept, from.size());
    kept.assign(from.begin(), from.end());
}

}  // namespace

void RepeatedFrame::startFrame(std::span<const float> key) {
    std::swap(previous_, current_);
    previousCount_ = currentCount_;
    currentCount_ = 0;
    repeated_ = 0;
    repeating_ = key.size() == key_.size() && std::equal(key.begin(), key.end(), key_.begin());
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

bool RepeatedFrame::record(TextureId texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, BlendMode blend) {
    if (currentCount_ == current_.size()) current_.emplace_back();
    if (currentCount_ == same_.size()) same_.push_back(false);
    DrawCall& call = current_[currentCount_];
    call.texture = texture;
    call.blend = blend;
    keepCopy(call.vertices, vertices);
    keepCopy(call.indices, indices);
    const DrawCall* before = keySame_ && currentCount_ < previousCount_ ? &previous_[currentCount_] : nullptr;
    const bool same = before && before->texture == texture && before->blend == blend &&
                      sameBytes(before->vertices, vertices) && sameBytes(before->indices, indices);
    same_[currentCount_] = same;
    repeating_ = repeating_ && same;
    if (repeating_) ++repeated_;
    ++currentCount_;
    return repeating_;
}

}  // namespace engine
