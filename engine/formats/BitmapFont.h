#pragma once
// Bitmap fonts in the text form of the BMFont format: one record a line ("info", "common", "page",
// "chars", "char", "kernings", "kerning"), each a tag followed by key=value pairs (values in double
// quotes may hold spaces). All metrics are pixels. A font without a usable "common" record, pages or
// glyphs gives nullopt; a glyph or kerning that does not make sense (outside its page, on a page
// that does not exist, unreadable numbers) is skipped with a log line.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct BitmapGlyph {
    Rect rect;           // pixels in the page image, top-left origin
    float xOffset = 0;   // from the pen position to the glyph image's left edge
    float yOffset = 0;   // from the line's top to the glyph image's top edge (down)
    float xAdvance = 0;
    int page = 0;
};

struct BitmapFont {
    std::string face;
    int size = 0;
    float lineHeight = 0;
    float base = 0;
    int scaleW = 0;   // page size in pixels
    int scaleH = 0;
    std::vector<std::string> pageFiles;   // by page id, relative to the font's folder
    std::map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    const BitmapGlyph* findGlyph(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;   // 0 when the pair has none
};

std::optional<BitmapFont> parseBitmapFont(std::string_view text, const std::string& fontName);

}  // namespace engine
