/*
 * Guards a backend's vertex reads: one bad index rejects the whole call, not just its triangle.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

namespace engine {

size_t drawableIndexCount(const std::vector<int>& indices, const std::vector<Vertex>& vertices,
                          const char* logTag) {
    // Seven indices give 7 - 7 % 3 = 6; the seventh is neither drawn nor checked.
    const size_t whole = indices.size() - indices.size() % 3;
    const int vertexCount = static_cast<int>(vertices.size());
    for (size_t i = 0; i < whole; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            ENGINE_LOG_ERROR(logTag, "triangle index %d out of %d vertices, not drawn", indices[i],
                             vertexCount);
            return 0;
        }
    }
    return whole;
}

}  // namespace engine
