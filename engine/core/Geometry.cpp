/*
 * Composes, inverts and applies 2D transforms, and splits a straight drag into evenly spaced
 * points.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

// Multiplies the matrices so that one apply() equals two: a translation by 10 concatenated with a
// scaling by 2 takes x = 1 to 12, not 22.
AffineTransform AffineTransform::concat(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A node scaled to nothing has no inverse; identity keeps callers away from infinities.
        return identity();
    }
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are mapped because a rotation or a negative scale can make any of them the
    // extreme one.
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<Vec2> dragSteps(Vec2 from, Vec2 to, float maxStep) {
    // maxStep must be above zero. A distance of 25 with maxStep 10 gives ceil(2.5) = 3 steps: at
    // 1/3, at 2/3 and at the end.
    const int count = std::max(1, static_cast<int>(std::ceil(from.distance(to) / maxStep)));
    std::vector<Vec2> places;
    places.reserve(static_cast<size_t>(count));
    for (int s = 1; s < count; ++s) {
        places.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(count)));
    }
    places.push_back(to);
    return places;
}

}  // namespace engine
