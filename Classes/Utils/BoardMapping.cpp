/*
 * Turns a stage's map points into board positions by one of two paths. A window taller than it is
 * wide only stretches y. Any other window gets one scale for both axes: the points' bounding box
 * is measured, fitScale searches for the scale, and the box's middle is moved onto the middle of
 * the free area taken at that same scale. The margins depend on the scale, so the area has to be
 * computed again for each scale tried.
 */
#include "Utils/BoardMapping.h"

#include "Utils/GameViewHelper.h"

#include <algorithm>
#include <limits>

namespace {

// Starts inside out, so the first point replaces both corners. An empty list would leave it that
// way, which is why placeOnBoard handles that case itself.
struct Bounds {
    engine::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

Bounds boundsOf(const std::vector<engine::Vec2>& points) {
    Bounds bounds;
    for (const engine::Vec2& p : points) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool fitsAt(engine::Vec2 span, engine::Size visibleSize, float scale) {
    const engine::Size room = freePlayArea(visibleSize, scale).size;
    return span.x * scale <= room.width && span.y * scale <= room.height;
}

// The largest scale, up to 1, at which a figure of this span fits the free play area taken at that
// scale. The figure grows and the area shrinks with the scale, so halving the interval finds it.
float fitScale(engine::Vec2 span, engine::Size visibleSize) {
    // Tried first so that a figure with room to spare gets exactly 1; the halving would only come
    // close to it.
    if (fitsAt(span, visibleSize, 1.0f)) return 1.0f;
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 32; ++step) {
        const float middle = (low + high) / 2;
        (fitsAt(span, visibleSize, middle) ? low : high) = middle;
    }
    // The low end has passed fitsAt or is still 0, so the result never overshoots the area.
    return low;
}

}  // namespace

bool boardFitsFigure(engine::Size visibleSize) { return visibleSize.height <= visibleSize.width; }

float hudColumnWidth(engine::Size visibleSize) {
    return kHudColumnWidth * GameViewHelper::computeScreenFrame(visibleSize).scale;
}

engine::Rect freePlayArea(engine::Size visibleSize, float scale) {
    const float margin = std::max(kSmallestBoardMargin, kBoardEdgeMargin * scale);
    if (boardFitsFigure(visibleSize)) {
        // A 480 x 270 window at scale 1 leaves 480 - 88 - 50 = 342 by 270 - 50 = 220.
        const float width = visibleSize.width - hudColumnWidth(visibleSize) - 2 * margin;
        return engine::Rect(margin, margin, std::max(0.0f, width),
                            std::max(0.0f, visibleSize.height - 2 * margin));
    }
    const float gap = std::max(kSmallestBoardMargin, kHudBandGap * scale);
    const float width = std::max(0.0f, visibleSize.width - 2 * margin);
    // The origin is at the bottom-left, so the band at the top only shortens the height: 569 - 80
    // - 20 - 25 = 444.
    const float height = std::max(0.0f, visibleSize.height - kHudBandHeight - gap - margin);
    return engine::Rect(margin, margin, width, height);
}

BoardPlacement placeOnBoard(const std::vector<engine::Vec2>& mapPoints, engine::Size visibleSize) {
    BoardPlacement placement;
    placement.positions.reserve(mapPoints.size());
    if (!boardFitsFigure(visibleSize)) {
        for (const engine::Vec2& p : mapPoints) {
            placement.positions.emplace_back(p.x, p.y * visibleSize.height / kAuthoredMapHeight);
        }
        return placement;
    }

    placement.fitted = true;
    const Bounds bounds = mapPoints.empty() ? Bounds{{0, 0}, {0, 0}} : boundsOf(mapPoints);
    const engine::Vec2 span = bounds.max - bounds.min;
    // For a figure 590 high in a 480 x 270 window, 590 s + 50 s = 270 gives s of about 0.42, and a
    // pick radius near 10.5.
    placement.scale = fitScale(span, visibleSize);
    const engine::Rect area = freePlayArea(visibleSize, placement.scale);
    placement.pickRadius = kBoardPickRadius * placement.scale;

    const engine::Vec2 figureMiddle = (bounds.min + bounds.max) * 0.5f;
    const engine::Vec2 areaMiddle(area.getMidX(), area.getMidY());
    for (const engine::Vec2& p : mapPoints) {
        placement.positions.push_back(areaMiddle + (p - figureMiddle) * placement.scale);
    }
    return placement;
}
