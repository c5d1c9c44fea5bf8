/*
 * Index patterns for quads: one whose corners start at vertex 4 gets 4, 5, 6, 6, 5, 7.
 */
#include "engine/scene/DrawBuffers.h"

namespace engine {

const std::vector<int>& quadIndices() {
    static const std::vector<int> indices{0, 1, 2, 2, 1, 3};
    return indices;
}

void appendQuadIndices(std::vector<int>& indices, int first) {
    for (int corner : quadIndices()) indices.push_back(first + corner);
}

}  // namespace engine
