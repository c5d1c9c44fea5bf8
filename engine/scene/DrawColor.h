#pragma once
// Vertex colours of every widget: the widget's own colour times the colour and opacity it is shown
// with (which cascade from its ancestors).
#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// One byte channel times another, 255 standing for 1, rounded: how colours and opacities multiply,
// down the tree as in the vertices.
inline uint8_t scaledChannel(unsigned value, unsigned factor) {
    return static_cast<uint8_t>((value * factor + 127) / 255);
}

inline Color4B shownColor(Color4B base, const DrawContext& context) {
    return {scaledChannel(base.r, context.color.r), scaledChannel(base.g, context.color.g),
            scaledChannel(base.b, context.color.b), scaledChannel(base.a, context.opacity)};
}

inline uint8_t byteFromUnit(float unit) {
    if (!(unit > 0)) return 0;   // NaN too
    return static_cast<uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f));
}

inline Color4B bytesFromUnits(Color4F color) {
    return {byteFromUnit(color.r), byteFromUnit(color.g), byteFromUnit(color.b), byteFromUnit(color.a)};
}

}  // namespace engine
