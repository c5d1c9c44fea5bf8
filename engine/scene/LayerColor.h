#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// A filled rectangle, by default the size of the window. Its alpha is its opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    std::vector<Vertex> vertices_;   // kept between frames
};

}  // namespace engine
