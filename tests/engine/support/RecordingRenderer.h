#pragma once
// A renderer that keeps every draw call, for tests of what is drawn and in which order.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine_test {

class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        engine::TextureId texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };

    engine::TextureId loadTexture(const std::string&) override { return 1; }
    engine::TextureId createTexture(int, int, const std::vector<uint8_t>&) override { return 1; }
    void destroyTexture(engine::TextureId) override {}
    engine::Size getTextureSize(engine::TextureId) const override { return {1, 1}; }
    void drawTriangles(engine::TextureId texture, const std::vector<engine::Vertex>& vertices,
                       const std::vector<int>& indices, engine::BlendMode) override {
        calls.push_back({texture, vertices, indices});
    }

    std::vector<Call> calls;
};

}  // namespace engine_test
