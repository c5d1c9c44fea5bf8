#include "engine/scene/DrawBuffers.h"

namespace engine {

const std::vector<int>& quadIndices() {
    static const std::vector<int> indices{0, 1, 2, 2, 1, 3};
    return indices;
}

}  // namespace engine
