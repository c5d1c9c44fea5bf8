/*
 * Lays text out in two passes. placeLine walks a line with a pen and records its glyphs in pixels;
 * layoutBitmapText places every line first, because alignment needs the widest one, then shifts,
 * flips and scales the glyphs into the block. The scale is a divisor and must not be zero.
 */
#include "engine/scene/BitmapTextLayout.h"

#include <algorithm>

#include "engine/formats/BitmapFont.h"
#include "engine/formats/Utf8.h"

namespace engine {

namespace {

struct LineGlyphs {
    std::vector<PlacedGlyph> glyphs;   // pixels: target x from the line start, y down from its top
    float width = 0;
    int missing = 0;
};

LineGlyphs placeLine(const BitmapFont& font, const std::string& line) {
    LineGlyphs result;
    float pen = 0;
    char32_t previous = 0;
    for (const char32_t codePoint : decodeUtf8(line)) {
        const BitmapGlyph* glyph = font.findGlyph(codePoint);
        if (!glyph) {
            // A missing character neither moves the pen nor becomes `previous`, so its neighbours
            // are kerned as a pair.
            ++result.missing;
            continue;
        }
        pen += font.kerning(previous, codePoint);
        PlacedGlyph placed;
        placed.page = glyph->page;
        placed.source = glyph->rect;
        placed.target =
            Rect(pen + glyph->xOffset, glyph->yOffset, glyph->rect.size.width, glyph->rect.size.height);
        result.width = std::max(result.width, placed.target.getMaxX());
        result.glyphs.push_back(placed);
        pen += glyph->xAdvance;
        previous = codePoint;
    }
    // Both edges count: a glyph may reach past its advance, and a trailing space may move only the
    // pen.
    result.width = std::max(result.width, pen);
    return result;
}

}  // namespace

float bitmapLineWidth(const BitmapFont& font, const std::string& line) { return placeLine(font, line).width; }

BitmapTextLayout layoutBitmapText(const BitmapFont& font, const std::vector<std::string>& lines,
                                  float alignment, float scale) {
    std::vector<LineGlyphs> placed;
    float width = 0;
    for (const std::string& line : lines) {
        placed.push_back(placeLine(font, line));
        width = std::max(width, placed.back().width);
    }
    const float height = font.lineHeight * static_cast<float>(lines.size());
    BitmapTextLayout layout;
    layout.size = Size(width / scale, height / scale);
    for (size_t i = 0; i < placed.size(); ++i) {
        // With the widest line at 100, a line of 60 and alignment 0.5, left is 20.
        const float left = (width - placed[i].width) * alignment;
        const float top = font.lineHeight * static_cast<float>(i);
        layout.missingGlyphs += placed[i].missing;
        for (PlacedGlyph glyph : placed[i].glyphs) {
            // Refers to the loop's own copy; the new Rect is fully computed from it before the
            // assignment overwrites it.
            const Rect& t = glyph.target;
            // Flip to y up: the glyph's bottom edge measured from the block's bottom.
            glyph.target =
                Rect((left + t.origin.x) / scale, (height - top - t.origin.y - t.size.height) / scale,
                     t.size.width / scale, t.size.height / scale);
            layout.glyphs.push_back(glyph);
        }
    }
    return layout;
}

}  // namespace engine
