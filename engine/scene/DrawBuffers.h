#pragma once
// What a node hands the renderer, kept from frame to frame: a node drawn in every frame allocates
// only when it draws more than it ever did.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawBuffers {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// The two triangles of a quad whose corners come bottom-left, bottom-right, top-left, top-right.
const std::vector<int>& quadIndices();
// Appends those triangles for a quad whose corners start at vertex `first`.
void appendQuadIndices(std::vector<int>& indices, int first);

}  // namespace engine
