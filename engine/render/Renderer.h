#pragma once
// What nodes draw with. Coordinates given to the renderer are world design points (y up); the
// backend maps them to pixels. Textures are named by the full path of their image file and loaded
// on first use. The SDL backend implements this on a window or an off-screen surface; a null
// renderer (nullptr in the director) draws nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

using TextureId = int;             // 0 is "no texture"

struct Vertex {
    Vec2 position;                 // world design points
    Color4B color;
    Vec2 texCoord;                 // 0..1, ignored without a texture
};

enum class BlendMode { Alpha, Additive, PremultipliedAlpha };

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureId loadTexture(const std::string& fullPath) = 0;   // 0 (and a log line) on failure
    virtual TextureId createTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;                // one it made and still holds
    virtual Size getTextureSize(TextureId texture) const = 0;          // pixels

    // Triangles: every three indices make one triangle.
    virtual void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices, BlendMode blend) = 0;
};

// How many leading `indices` a backend draws: whole triangles only (a trailing one or two indices
// are left out), and none, with a log line under `logTag`, when any of them names no vertex.
size_t drawableIndexCount(const std::vector<int>& indices, const std::vector<Vertex>& vertices,
                          const char* logTag);

}  // namespace engine
