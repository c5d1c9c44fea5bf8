#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/DrawColor.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    const Size window = Director::getInstance()->getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // A transparent strip that carries the stage pages must not hide them.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawContext& context) {
    // The layer's colour and opacity are its own node colour and opacity, already in the context.
    const Color4B shown = shownColor(Color4B{}, context);
    if (shown.a == 0) return;
    const Size size = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    vertices_.clear();
    for (const Vec2& corner : corners) vertices_.push_back({context.toWorld.apply(corner), shown, {}});
    renderer.drawTriangles(0, vertices_, quadIndices(), BlendMode::Alpha);
}

}  // namespace engine
