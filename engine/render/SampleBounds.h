#pragma once
// Where a filtering backend may sample each vertex's texture: the texture rectangle of the
// triangles the vertex belongs to, drawn in by half a texel. A sprite's frame on a sheet then never
// blends in the texels beside it, as SDL, which copies only the frame's rectangle, never does.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct SampleBounds {
    float minU = 0, minV = 0, maxU = 1, maxV = 1;
};

// One entry per vertex, from the first `indexCount` indices (whole triangles, all naming a vertex),
// into `bounds` (whose capacity serves the next call: a frame draws hundreds of these). A vertex in
// no triangle keeps the whole texture. A rectangle less than a texel across on an axis is sampled
// at its middle on that axis.
void sampleBounds(std::span<const Vertex> vertices, std::span<const int> indices, size_t indexCount,
                  Size textureSize, std::vector<SampleBounds>& bounds);

}  // namespace engine
