/*
 * Turns a sprite frame into four corners with positions in design points and matching texture
 * coordinates, and sends them to the renderer. makeSpriteQuad checks the frame against its texture
 * and does the pixel arithmetic; cropped and draw then work on the finished corners and no longer
 * need the frame. The corner order is shared by the position and texture arrays and by the index
 * list used for drawing.
 */
#include "engine/scene/SpriteQuad.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/DrawColor.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Positions and texture coordinates are interpolated with the same s and t, so the picture is cut,
// not squeezed, and rotated frames need no special case. For the part (0, 0, 0.5, 1) of a quad 100
// wide, the right corners move to x = 50 and to the middle of the picture. The part is not
// clamped: values outside 0 to 1 reach beyond the quad.
SpriteQuad SpriteQuad::cropped(Rect part) const {
    // The quad is a parallelogram in both spaces, so every point of it is BL + s * (BR - BL) +
    // t * (TL - BL).
    const auto at = [](const Vec2* corners, float s, float t) {
        return corners[BottomLeft] + (corners[BottomRight] - corners[BottomLeft]) * s +
               (corners[TopLeft] - corners[BottomLeft]) * t;
    };
    SpriteQuad result;
    result.texture = texture;
    // Both lists follow the order of Corner. t grows from the picture's bottom to its top,
    // whichever way the texture coordinates run.
    const float s[4] = {part.getMinX(), part.getMaxX(), part.getMinX(), part.getMaxX()};
    const float t[4] = {part.getMinY(), part.getMinY(), part.getMaxY(), part.getMaxY()};
    for (int corner = 0; corner < 4; ++corner) {
        result.position[corner] = at(position, s[corner], t[corner]);
        result.texCoord[corner] = at(texCoord, s[corner], t[corner]);
    }
    return result;
}

void SpriteQuad::draw(Renderer& renderer, const DrawContext& context, Color4B color) const {
    const Color4B shown = shownColor(color, context);
    if (shown.a == 0) return;
    // Drawn on the main thread, by every sprite in every frame: the same buffer each time.
    static_assert(BottomLeft == 0 && BottomRight == 1 && TopLeft == 2 && TopRight == 3, "quadIndices' order");
    thread_local std::vector<Vertex> vertices(4);
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner] = {context.toWorld.apply(position[corner]), shown, texCoord[corner]};
    }
    renderer.drawTriangles(texture, vertices, quadIndices(), BlendMode::Alpha);
}

std::optional<SpriteQuad> makeSpriteQuad(Renderer& renderer, const SpriteFrame& frame) {
    SpriteQuad quad;
    quad.texture = renderer.loadTexture(frame.getTextureFile());
    if (quad.texture == 0) return std::nullopt;
    const Size textureSize = renderer.getTextureSize(quad.texture);
    const Rect rect = frame.getRectInPixels();
    const bool rotated = frame.isRotated();
    // A rotated frame lies a quarter turn clockwise in the texture: its width runs down the texture.
    const float coveredWidth = rotated ? rect.size.height : rect.size.width;
    // Example: a 30 x 50 picture stored rotated covers 50 x 30 pixels of the texture. The bounds
    // check and the texture coordinates need this covered size, the positions the unrotated one.
    const float coveredHeight = rotated ? rect.size.width : rect.size.height;
    if (textureSize.width <= 0 || textureSize.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.origin.x + coveredWidth > textureSize.width ||
        rect.origin.y + coveredHeight > textureSize.height) {
        // The call sets the frame's flag, so it belongs on this failing path alone; later failures
        // of the same frame return without a log line.
        if (frame.firstMisfitReport()) {
            ENGINE_LOG_WARN("Sprite", "frame rectangle outside its texture %s, not drawn",
                            frame.getTextureFile().c_str());
        }
        return std::nullopt;
    }

    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size original = frame.getOriginalSizeInPixels();
    const Vec2 offset = frame.getOffsetInPixels();
    // The trimmed image sits centred in the original, moved by the offset (y up).
    const float left = ((original.width - rect.size.width) / 2 + offset.x) / scale;
    // Example: a 60 x 40 picture in a 100 x 100 original with offset (5, -10) and scale 2 has left
    // = (20 + 5) / 2 = 12.5 and bottom = (30 - 10) / 2 = 10, so it reaches to 42.5 and 30.
    const float bottom = ((original.height - rect.size.height) / 2 + offset.y) / scale;
    const float right = left + rect.size.width / scale;
    const float top = bottom + rect.size.height / scale;
    quad.position[SpriteQuad::BottomLeft] = {left, bottom};
    quad.position[SpriteQuad::BottomRight] = {right, bottom};
    quad.position[SpriteQuad::TopLeft] = {left, top};
    quad.position[SpriteQuad::TopRight] = {right, top};

    // Texture coordinates run from the texture's top-left corner.
    const float u0 = rect.origin.x / textureSize.width;
    const float u1 = (rect.origin.x + coveredWidth) / textureSize.width;
    const float v0 = rect.origin.y / textureSize.height;
    const float v1 = (rect.origin.y + coveredHeight) / textureSize.height;
    if (rotated) {
        // The picture's bottom edge runs down the left side of the covered area and its left edge
        // runs along the top side, so u follows the picture's height and v its width.
        quad.texCoord[SpriteQuad::BottomLeft] = {u0, v0};
        quad.texCoord[SpriteQuad::BottomRight] = {u0, v1};
        quad.texCoord[SpriteQuad::TopLeft] = {u1, v0};
        quad.texCoord[SpriteQuad::TopRight] = {u1, v1};
    } else {
        // v grows downwards in the texture, so the picture's bottom corners take the larger value,
        // v1.
        quad.texCoord[SpriteQuad::BottomLeft] = {u0, v1};
        quad.texCoord[SpriteQuad::BottomRight] = {u1, v1};
        quad.texCoord[SpriteQuad::TopLeft] = {u0, v0};
        quad.texCoord[SpriteQuad::TopRight] = {u1, v0};
    }
    return quad;
}

}  // namespace engine
