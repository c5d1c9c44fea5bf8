#pragma once
// Places the glyphs of a bitmap font for a label: lines stacked from the top, each aligned across
// the widest one, glyph metrics in pixels turned into design points.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct BitmapFont;

struct PlacedGlyph {
    int page = 0;
    Rect source;   // pixels in the page image, top-left origin
    Rect target;   // design points in the label's space, y up
};

struct BitmapTextLayout {
    Size size;   // design points
    std::vector<PlacedGlyph> glyphs;
    int missingGlyphs = 0;   // characters the font has no glyph for (left out)
};

// Pixels of pen travel along one line, kerning included.
float bitmapLineWidth(const BitmapFont& font, const std::string& line);

// `alignment` 0 left .. 1 right; `scale` pixels per design point.
BitmapTextLayout layoutBitmapText(const BitmapFont& font, const std::vector<std::string>& lines,
                                  float alignment, float scale);

}  // namespace engine
