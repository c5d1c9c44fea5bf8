/*
 * Builds the limits in two passes over `bounds`. The first widens each corner's entry by the
 * texture box of its triangle; the second draws the finished entries in. The inset has to wait,
 * since a vertex shared by several triangles needs the union of their boxes first.
 */
#include "engine/render/SampleBounds.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// [low, high] drawn in by `inset` on each side, or its middle when it is narrower than that.
void drawIn(float& low, float& high, float inset) {
    // On a 64 pixel axis the inset is 0.0078125, so 0.25..0.5 becomes 0.2578125..0.4921875. A
    // narrower span would cross over, hence the middle.
    if (high - low >= 2 * inset) {
        low += inset;
        high -= inset;
    } else {
        low = high = (low + high) / 2;
    }
}

}  // namespace

void sampleBounds(std::span<const Vertex> vertices, std::span<const int> indices, size_t indexCount,
                  Size textureSize, std::vector<SampleBounds>& bounds) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Inside-out limits: the first coordinate replaces both ends, and an entry still inverted
    // later belongs to no triangle.
    bounds.assign(vertices.size(), SampleBounds{kInfinity, kInfinity, -kInfinity, -kInfinity});
    // Adding to `first` avoids the unsigned wrap that `indexCount - 2` would give for counts below
    // 2.
    for (size_t first = 0; first + 2 < indexCount; first += 3) {
        SampleBounds triangle{kInfinity, kInfinity, -kInfinity, -kInfinity};
        for (size_t corner = first; corner < first + 3; ++corner) {
            const Vec2& uv = vertices[static_cast<size_t>(indices[corner])].texCoord;
            triangle = {std::min(triangle.minU, uv.x), std::min(triangle.minV, uv.y),
                        std::max(triangle.maxU, uv.x), std::max(triangle.maxV, uv.y)};
        }
        for (size_t corner = first; corner < first + 3; ++corner) {
            SampleBounds& vertex = bounds[static_cast<size_t>(indices[corner])];
            vertex = {std::min(vertex.minU, triangle.minU), std::min(vertex.minV, triangle.minV),
                      std::max(vertex.maxU, triangle.maxU), std::max(vertex.maxV, triangle.maxV)};
        }
    }
    // A size of zero gives no inset instead of a division by zero.
    const float halfTexelU = textureSize.width > 0 ? 0.5f / textureSize.width : 0;
    const float halfTexelV = textureSize.height > 0 ? 0.5f / textureSize.height : 0;
    for (SampleBounds& vertex : bounds) {
        if (vertex.minU > vertex.maxU) {
            vertex = SampleBounds{};
            continue;
        }
        drawIn(vertex.minU, vertex.maxU, halfTexelU);
        drawIn(vertex.minV, vertex.maxV, halfTexelV);
    }
}

}  // namespace engine
