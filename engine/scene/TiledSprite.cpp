/*
 * Covers a rectangle with copies of one sprite frame and sends them to the renderer as one batch.
 * Each draw builds the frame's quad once, walks a grid of cells, crops each copy to the rectangle
 * and collects the pieces in the buffers of drawn_. A cell has the frame's original size, so the
 * trimmed margins of a frame stay as gaps between the copies.
 */
#include "engine/scene/TiledSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/DrawBuffers.h"
#include "engine/scene/DrawColor.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteQuad.h"

namespace engine {

TiledSprite::~TiledSprite() = default;

// A missing name is logged but still gives a node of the requested size, whose draw returns at
// once.
TiledSprite* TiledSprite::createWithSpriteFrameName(const std::string& frameName, Size area) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) ENGINE_LOG_WARN("TiledSprite", "no sprite frame named %s", frameName.c_str());
    auto* tiled = new TiledSprite();
    return autoreleaseIfInitialised(tiled, tiled->initWithSpriteFrame(frame, area));
}

bool TiledSprite::initWithSpriteFrame(SpriteFrame* frame, Size area) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    frame_ = frame;
    setContentSize(area);
    return true;
}

void TiledSprite::draw(Renderer& renderer, const DrawContext& context) {
    if (!frame_) return;
    const Size cell = frame_->getOriginalSize();
    const Size area = getContentSize();
    // A cell of size zero would divide by zero below and keep the loops from advancing.
    if (cell.width <= 0 || cell.height <= 0 || area.width <= 0 || area.height <= 0) return;
    const std::optional<SpriteQuad> quad = makeSpriteQuad(renderer, *frame_);
    if (!quad) return;
    const Color4B shown = shownColor(Color4B{}, context);
    if (shown.a == 0) return;

    // The frame's picture within its cell (a trimmed frame covers less than the whole cell).
    const Vec2 low = quad->position[SpriteQuad::BottomLeft];
    const Vec2 high = quad->position[SpriteQuad::TopRight];
    const Size picture(high.x - low.x, high.y - low.y);
    if (picture.width <= 0 || picture.height <= 0) return;

    // A cell's corner on the middle, and as many cells each way as reach the edges.
    const Vec2 first(area.width / 2 - std::ceil(area.width / 2 / cell.width) * cell.width,
                     area.height / 2 - std::ceil(area.height / 2 / cell.height) * cell.height);
    std::vector<Vertex>& vertices = drawn_.vertices;
    std::vector<int>& indices = drawn_.indices;
    // The previous draw's pieces must go first, or they would be sent again with the new ones.
    drawn_.clear();
    // Example: for an area 100 wide and cells 30 wide, first.x is 50 - 2 * 30 = -10. Cells start
    // at -10, 20, 50 and 80, and the outer two each lose 10 points.
    for (float y = first.y; y < area.height; y += cell.height) {
        for (float x = first.x; x < area.width; x += cell.width) {
            const float left = std::max(x + low.x, 0.0f);
            const float right = std::min(x + high.x, area.width);
            const float bottom = std::max(y + low.y, 0.0f);
            const float top = std::min(y + high.y, area.height);
            // A trimmed picture can lie wholly outside the area although its cell overlaps the
            // edge.
            if (right <= left || top <= bottom) continue;
            const Rect part((left - x - low.x) / picture.width, (bottom - y - low.y) / picture.height,
                            (right - left) / picture.width, (top - bottom) / picture.height);
            // The part is in the picture's unit space. In the example above, with an untrimmed
            // frame, the first cell has left = 0 and right = 20, so its part starts at 10 / 30 and
            // is 20 / 30 wide.
            const SpriteQuad piece = quad->cropped(part);
            // Taken before the four vertices are added, so that it is the index of the piece's
            // first corner.
            const int base = static_cast<int>(vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                vertices.push_back({context.toWorld.apply(piece.position[corner] + Vec2(x, y)), shown,
                                    piece.texCoord[corner]});
            }
            appendQuadIndices(indices, base);
        }
    }
    if (!indices.empty()) renderer.drawTriangles(quad->texture, vertices, indices, BlendMode::Alpha);
}

}  // namespace engine
