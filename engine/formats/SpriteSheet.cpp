/*
 * Converts a parsed property list into a SpriteSheet. parseSpriteSheet settles the format first,
 * because it decides which key names readFrame looks up, then the texture name and size, because
 * the size bounds each frame's rectangle. Rectangles, offsets and sizes are strings of braced
 * numbers, which readRect and readPair take apart through readBracedNumbers. A problem with the
 * sheet's format or frames dictionary ends the parse, while a bad frame costs only itself and its
 * aliases.
 */
#include "engine/formats/SpriteSheet.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/formats/NumberText.h"
#include "engine/formats/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kTag = "sprite-sheet";
constexpr double kMaxPixels = 1 << 16;   // no texture is that big; larger numbers are garbage

// Reads "{a,b}" or "{{a,b},{c,d}}" into its numbers; nullopt when the text is not of that shape.
std::optional<std::vector<float>> readBracedNumbers(const std::string& text, size_t count) {
    // Braces are turned into commas so that a single split finds the numbers at either nesting:
    // "{{1,2},{3,4}}" becomes ",,1,2,,,3,4,,", and the blank parts are passed over below.
    std::string inner;
    int depth = 0;
    for (char c : text) {
        if (c == '{') {
            ++depth;
            inner += ',';
        } else if (c == '}') {
            // Catches a closing brace that comes before its opening one, which the final balance
            // check alone would miss in text such as "}{".
            if (--depth < 0) return std::nullopt;
            // Outside the braces only spaces are allowed, so a bare "1,2" is refused.
            inner += ',';
        } else if (depth == 0 && c != ' ') {
            return std::nullopt;
        } else {
            inner += c;
        }
    }
    if (depth != 0) return std::nullopt;
    std::vector<float> numbers;
    size_t start = 0;
    while (start < inner.size()) {
        size_t end = inner.find(',', start);
        if (end == std::string::npos) end = inner.size();
        const std::string_view part(inner.data() + start, end - start);
        if (part.find_first_not_of(' ') != std::string_view::npos) {
            const auto number = parseMeasureText(part);
            // Refusing a number beyond the expected count here keeps the vector from growing with
            // overlong text.
            if (!number || numbers.size() == count) return std::nullopt;
            numbers.push_back(*number);
        }
        start = end + 1;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

// A missing value is accepted and gives nullopt, so callers can pass the result of find directly.
std::optional<Vec2> readPair(const PlistValue* value) {
    if (!value || !value->isString()) return std::nullopt;
    const auto numbers = readBracedNumbers(value->asString(), 2);
    if (!numbers) return std::nullopt;
    return Vec2((*numbers)[0], (*numbers)[1]);
}

std::optional<Rect> readRect(const PlistValue* value) {
    if (!value || !value->isString()) return std::nullopt;
    const auto n = readBracedNumbers(value->asString(), 4);
    if (!n) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

// NaN fails both comparisons and is therefore rejected too.
bool isPixelLength(float v) { return v >= 0 && v <= kMaxPixels; }

// The property names under which a frame's fields are found. The two formats are read by the same
// code and differ only in this table.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

std::optional<SpriteSheetFrame> readFrame(const std::string& name, const PlistValue& entry,
                                          const FrameKeys& keys, Size textureSize,
                                          const std::string& sheetName) {
    // Logs the reason and yields nullopt, so each check in this function can return in one
    // statement.
    const auto fail = [&](const char* why) {
        ENGINE_LOG_WARN(kTag, "%s: frame \"%s\" skipped: %s", sheetName.c_str(), name.c_str(), why);
        return std::nullopt;
    };
    if (!entry.asDict()) return fail("not a dictionary");
    SpriteSheetFrame frame;
    frame.name = name;
    const auto rect = readRect(entry.find(keys.rect));
    if (!rect) return fail("no readable rectangle");
    frame.rect = *rect;
    if (!isPixelLength(rect->origin.x) || !isPixelLength(rect->origin.y) ||
        !isPixelLength(rect->size.width) || !isPixelLength(rect->size.height)) {
        return fail("rectangle with a negative or huge value");
    }
    if (const PlistValue* rotated = entry.find(keys.rotated)) frame.rotated = rotated->asBool(false);
    if (const PlistValue* offsetValue = entry.find(keys.offset)) {
        const auto offset = readPair(offsetValue);
        if (!offset) return fail("unreadable offset");
        frame.offset = *offset;
    }
    // A frame that states no original size is taken as untrimmed, with the size of its rectangle.
    frame.sourceSize = rect->size;
    if (const PlistValue* sourceValue = entry.find(keys.sourceSize)) {
        const auto source = readPair(sourceValue);
        if (!source || !isPixelLength(source->x) || !isPixelLength(source->y)) {
            return fail("unreadable original size");
        }
        frame.sourceSize = Size(source->x, source->y);
    }
    // The rectangle holds the upright size, so a rotated frame swaps its sides on the texture.
    // With origin (10,20) and size 30 x 50 it covers 50 x 30 and reaches to (60,50).
    const float coveredWidth = frame.rotated ? rect->size.height : rect->size.width;
    const float coveredHeight = frame.rotated ? rect->size.width : rect->size.height;
    // A width of 0 means the sheet stated no usable size, and the bounds check is then left out.
    // Testing the width is enough because both sides are set together.
    if (textureSize.width > 0 && (rect->origin.x + coveredWidth > textureSize.width ||
                                  rect->origin.y + coveredHeight > textureSize.height)) {
        return fail("rectangle outside the texture");
    }
    return frame;
}

// The folder goes first, so a dot in a folder name is not taken for the extension. Only the last
// dot of the file name counts: "a/b.v2.plist" gives "b.v2.png".
std::string defaultTextureName(const std::string& sheetName) {
    const size_t slash = sheetName.find_last_of('/');
    std::string base = slash == std::string::npos ? sheetName : sheetName.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);
    return base + ".png";
}

}  // namespace

std::optional<SpriteSheet> parseSpriteSheet(const PlistValue& plist, const std::string& sheetName) {
    const PlistValue* framesValue = plist.find("frames");
    if (!framesValue || !framesValue->asDict()) {
        ENGINE_LOG_WARN(kTag, "%s has no frames dictionary", sheetName.c_str());
        return std::nullopt;
    }
    const PlistValue* metadata = plist.find("metadata");
    const PlistValue* formatValue = metadata ? metadata->find("format") : nullptr;
    // A missing format counts as 2, but one that is present and unreadable becomes -1 and is
    // refused. The warning below can therefore use formatValue without a null check.
    const double format = formatValue ? formatValue->asNumber(-1) : 2;
    if (format != 2 && format != 3) {
        ENGINE_LOG_WARN(kTag, "%s: format %s is not supported (2 and 3 are)", sheetName.c_str(),
                        formatValue->asString("?").c_str());
        return std::nullopt;
    }
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;

    SpriteSheet sheet;
    if (metadata) {
        // The names are tried in order of preference, and an empty or non-string entry falls
        // through to the next one.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const PlistValue* name = metadata->find(key);
            if (name && name->isString() && !name->asString().empty()) {
                sheet.textureFileName = name->asString();
                break;
            }
        }
        // An unreadable or out-of-range size does not fail the sheet; textureSize just stays
        // unset.
        if (const auto size = readPair(metadata->find("size"))) {
            if (size->x > 0 && size->y > 0 && isPixelLength(size->x) && isPixelLength(size->y)) {
                sheet.textureSize = Size(size->x, size->y);
            }
        }
    }
    if (sheet.textureFileName.empty()) sheet.textureFileName = defaultTextureName(sheetName);

    // The dictionary is a std::map, so frames come out sorted by name, not in the order of the
    // file.
    for (const auto& [name, entry] : *framesValue->asDict()) {
        auto frame = readFrame(name, entry, keys, sheet.textureSize, sheetName);
        if (!frame) continue;
        // Each alias becomes a full frame with the same geometry under its own name. The copies
        // must be made before the original is moved into the list below, so aliases precede the
        // frame they stand for.
        if (const PlistValue* aliases = entry.find("aliases"); aliases && aliases->asArray()) {
            for (const PlistValue& alias : *aliases->asArray()) {
                if (!alias.isString() || alias.asString().empty()) continue;
                SpriteSheetFrame copy = *frame;
                copy.name = alias.asString();
                sheet.frames.push_back(std::move(copy));
            }
        }
        sheet.frames.push_back(std::move(*frame));
    }
    return sheet;
}

}  // namespace engine
