#pragma once
// The textured rectangle that a sprite frame draws, in the sprite's own space (design points).
// Sprites draw it whole; a progress bar draws a part of it.
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame;
struct DrawContext;

struct SpriteQuad {
    enum Corner { BottomLeft, BottomRight, TopLeft, TopRight };
    TextureId texture = 0;
    Vec2 position[4];   // by Corner
    Vec2 texCoord[4];

    // The part of the quad over the unit rectangle `part` ((0,0,1,1) is the whole quad).
    SpriteQuad cropped(Rect part) const;
    void draw(Renderer& renderer, const DrawContext& context, Color4B color) const;
};

// nullopt when the texture does not load or the frame's rectangle does not lie inside it (logged
// once per frame).
std::optional<SpriteQuad> makeSpriteQuad(Renderer& renderer, const SpriteFrame& frame);

}  // namespace engine
