#pragma once
// The fixture of the widget tests: the engine fixture with content scale 2, the hand-written format
// fixtures as resources, and a renderer whose textures have a size, so that frame rectangles can be
// checked against them.
#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

namespace engine_test {

class SizedTextureRenderer : public RecordingRenderer {
public:
    engine::TextureId loadTexture(const std::string& path) override {
        loaded.push_back(path);
        return 1;
    }
    engine::TextureId createTexture(int width, int height, const std::vector<uint8_t>&) override {
        created.emplace_back(width, height);
        textureSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
        return 2;
    }
    void destroyTexture(engine::TextureId texture) override { destroyed.push_back(texture); }
    engine::Size getTextureSize(engine::TextureId) const override { return textureSize; }

    engine::Size textureSize{64, 64};   // pixels, of every texture
    std::vector<std::string> loaded;
    std::vector<std::pair<int, int>> created;
    std::vector<engine::TextureId> destroyed;
};

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFormatFixtures();
        scene = runEmptyScene();
    }

    // Draws the running scene once into `renderer`, without advancing time, and returns its calls.
    const std::vector<RecordingRenderer::Call>& drawScene(SizedTextureRenderer& renderer) {
        renderer.calls.clear();
        scene->visit(renderer, engine::DrawContext{});
        return renderer.calls;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace engine_test
