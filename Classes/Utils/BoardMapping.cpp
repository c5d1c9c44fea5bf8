#include "Utils/BoardMapping.h"

#include <algorithm>
#include <limits>

namespace {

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

// The largest scale, up to 1, that keeps a figure of this span inside the room; an axis without
// extent does not limit it.
float fitScale(engine::Vec2 span, engine::Size room) {
    float scale = 1.0f;
    if (span.x > 0.0f) scale = std::min(scale, room.width / span.x);
    if (span.y > 0.0f) scale = std::min(scale, room.height / span.y);
    return scale;
}

}  // namespace

bool boardFitsFigure(engine::Size visibleSize) { return visibleSize.height <= visibleSize.width; }

engine::Rect freePlayArea(engine::Size visibleSize) {
    const float width = std::max(0.0f, visibleSize.width - 2 * kBoardEdgeMargin);
    const float height =
        std::max(0.0f, visibleSize.height - kHudBandHeight - kHudBandGap - kBoardEdgeMargin);
    return engine::Rect(kBoardEdgeMargin, kBoardEdgeMargin, width, height);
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
    const engine::Rect area = freePlayArea(visibleSize);
    const Bounds bounds = boundsOf(mapPoints);
    const engine::Vec2 span = bounds.max - bounds.min;
    placement.scale = fitScale(span, area.size);
    placement.pickRadius = kBoardPickRadius * placement.scale;

    const engine::Vec2 figureMiddle = (bounds.min + bounds.max) * 0.5f;
    const engine::Vec2 areaMiddle(area.getMidX(), area.getMidY());
    for (const engine::Vec2& p : mapPoints) {
        placement.positions.push_back(areaMiddle + (p - figureMiddle) * placement.scale);
    }
    return placement;
}
