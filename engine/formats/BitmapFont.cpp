/*
 * Turns the text of a bitmap font into a BitmapFont in one pass over its lines. parseBitmapFont()
 * cuts out a line, readRecord() splits it into a tag and a map of values, and the tag picks the
 * Parser method that checks those values through field() and stores them. The common record has to
 * come before pages, glyphs and kernings, because its page size and page count bound their values.
 * Once all lines are read, the font is checked for completeness before it is handed over.
 */
#include "engine/formats/BitmapFont.h"

#include "engine/core/Log.h"
#include "engine/formats/NumberText.h"

namespace engine {

namespace {

constexpr const char* kTag = "bitmap-font";
constexpr long long kMaxPageSize = 1 << 14;   // the largest texture any device loads
constexpr long long kMaxPages = 16;
// Integers up to 16384 fit a float exactly, so casting the checked metrics to float loses nothing.
constexpr long long kMaxMetric = 1 << 14;
constexpr long long kMaxCodePoint = 0x10FFFF;

using Record = std::map<std::string, std::string, std::less<>>;

// Splits one line into its tag and key=value pairs. Quoted values keep their spaces; a quote that
// is never closed runs to the end of the line.
std::string readRecord(std::string_view line, Record& record) {
    size_t i = 0;
    // Counts '\r' as a space, so files with Windows line ends read the same.
    const auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    const auto readWord = [&] {
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '=') ++i;
        return std::string(line.substr(start, i - start));
    };
    skipSpaces();
    std::string tag = readWord();
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        std::string key = readWord();
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const size_t end = line.find('"', i + 1);
                // i stands on the opening quote. In face="My Font" the quotes are at 5 and 13, so
                // 13 - 5 - 1 = 7 characters are taken from position 6, and reading goes on at 14.
                const size_t stop = end == std::string_view::npos ? line.size() : end;
                value = std::string(line.substr(i + 1, stop - i - 1));
                i = end == std::string_view::npos ? line.size() : end + 1;
            } else {
                value = readWord();
            }
        } else if (key.empty()) {
            ++i;   // a stray '=' with no key before it
            continue;
        }
        // A key given twice on a line keeps its last value.
        record.insert_or_assign(std::move(key), std::move(value));
    }
    return tag;
}

// An integer field within [low, high]; nullopt when missing or out of range.
std::optional<long long> field(const Record& record, std::string_view key, long long low, long long high) {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // std::string.
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    const auto value = parseIntegerText(it->second);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// Holds the font under construction. fontName is a reference, so the string must outlive the
// parser.
struct Parser {
    const std::string& fontName;
    BitmapFont font;
    bool haveCommon = false;
    int declaredPages = 0;

    void warn(const char* what, int lineNumber) const {
        ENGINE_LOG_WARN(kTag, "%s:%d: %s", fontName.c_str(), lineNumber, what);
    }

    bool readCommon(const Record& r, int lineNumber) {
        const auto lineHeight = field(r, "lineHeight", 1, kMaxMetric);
        const auto base = field(r, "base", -kMaxMetric, kMaxMetric);
        const auto scaleW = field(r, "scaleW", 1, kMaxPageSize);
        const auto scaleH = field(r, "scaleH", 1, kMaxPageSize);
        const auto pages = field(r, "pages", 1, kMaxPages);
        // Tested before anything is stored, so a refused record leaves the font as it was. An
        // unusable base is no reason to refuse.
        if (!lineHeight || !scaleW || !scaleH || !pages) {
            warn("common record without a usable lineHeight, scaleW, scaleH or pages", lineNumber);
            return false;
        }
        font.lineHeight = static_cast<float>(*lineHeight);
        // lineHeight=32 without a usable base gives a base of 32.
        font.base = static_cast<float>(base.value_or(*lineHeight));
        font.scaleW = static_cast<int>(*scaleW);
        font.scaleH = static_cast<int>(*scaleH);
        declaredPages = static_cast<int>(*pages);
        // An empty name marks a page still without its record; parseBitmapFont() looks for such
        // slots at the end.
        font.pageFiles.assign(static_cast<size_t>(declaredPages), std::string());
        haveCommon = true;
        return true;
    }

    void readPage(const Record& r, int lineNumber) {
        // Ids count from 0: with pages=2 only 0 and 1 pass, which keeps the index into pageFiles
        // in range.
        const auto id = field(r, "id", 0, declaredPages - 1);
        const auto file = r.find("file");
        if (!id || file == r.end() || file->second.empty()) {
            warn("page record without a usable id or file skipped", lineNumber);
            return;
        }
        font.pageFiles[static_cast<size_t>(*id)] = file->second;
    }

    void readChar(const Record& r, int lineNumber) {
        const auto id = field(r, "id", 0, kMaxCodePoint);
        const auto x = field(r, "x", 0, font.scaleW);
        const auto y = field(r, "y", 0, font.scaleH);
        const auto width = field(r, "width", 0, font.scaleW);
        const auto height = field(r, "height", 0, font.scaleH);
        const auto xOffset = field(r, "xoffset", -kMaxMetric, kMaxMetric);
        const auto yOffset = field(r, "yoffset", -kMaxMetric, kMaxMetric);
        const auto xAdvance = field(r, "xadvance", -kMaxMetric, kMaxMetric);
        // A record without a page key belongs to page 0, but a page key with an unusable value
        // gets the whole record skipped.
        std::optional<long long> page = 0;
        if (r.count("page")) page = field(r, "page", 0, declaredPages - 1);
        if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance || !page) {
            warn("char record with a missing or unusable value skipped", lineNumber);
            return;
        }
        // Each value passed its own range, yet the sum can still leave the page: on a page 256
        // wide, x=250 with width=10 ends at 260 and is skipped, while x=246 ends at 256 and fits.
        if (*x + *width > font.scaleW || *y + *height > font.scaleH) {
            warn("char record outside its page skipped", lineNumber);
            return;
        }
        BitmapGlyph glyph;
        glyph.rect = Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*width),
                          static_cast<float>(*height));
        glyph.xOffset = static_cast<float>(*xOffset);
        glyph.yOffset = static_cast<float>(*yOffset);
        glyph.xAdvance = static_cast<float>(*xAdvance);
        glyph.page = static_cast<int>(*page);
        // A repeated id replaces the earlier glyph.
        font.glyphs[static_cast<char32_t>(*id)] = glyph;
    }

    void readKerning(const Record& r, int lineNumber) {
        const auto first = field(r, "first", 0, kMaxCodePoint);
        const auto second = field(r, "second", 0, kMaxCodePoint);
        const auto amount = field(r, "amount", -kMaxMetric, kMaxMetric);
        if (!first || !second || !amount) {
            warn("kerning record with a missing or unusable value skipped", lineNumber);
            return;
        }
        // The key is ordered, so the pair A, V is separate from V, A.
        font.kernings[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] =
            static_cast<float>(*amount);
    }
};

}  // namespace

// The pointer leads into the glyphs map, so it is valid only while the font lives and keeps that
// entry.
const BitmapGlyph* BitmapFont::findGlyph(char32_t codePoint) const {
    const auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto it = kernings.find({first, second});
    return it == kernings.end() ? 0.0f : it->second;
}

std::optional<BitmapFont> parseBitmapFont(std::string_view text, const std::string& fontName) {
    Parser parser{fontName, {}};
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without '\n' ends where the text ends; start then becomes size + 1 and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        Record record;
        const std::string tag = readRecord(line, record);
        if (tag == "info") {
            parser.font.face = record.count("face") ? record.at("face") : "";
            // An unusable size becomes 0 instead of failing the font.
            parser.font.size = static_cast<int>(field(record, "size", -kMaxMetric, kMaxMetric).value_or(0));
        } else if (tag == "common") {
            if (!parser.readCommon(record, lineNumber)) return std::nullopt;
        } else if (tag == "page" || tag == "char" || tag == "kerning") {
            if (!parser.haveCommon) {
                parser.warn("record before the common record", lineNumber);
                return std::nullopt;
            }
            if (tag == "page") parser.readPage(record, lineNumber);
            if (tag == "char") parser.readChar(record, lineNumber);
            if (tag == "kerning") parser.readKerning(record, lineNumber);
        }
        // "chars" and "kernings" only announce counts, which the records themselves make up.
    }
    if (!parser.haveCommon) {
        ENGINE_LOG_WARN(kTag, "%s has no common record", fontName.c_str());
        return std::nullopt;
    }
    // With pages=2 and a usable record for id 0 only, slot 1 is still empty, and glyphs on that
    // page would have no image.
    for (const std::string& page : parser.font.pageFiles) {
        if (page.empty()) {
            ENGINE_LOG_WARN(kTag, "%s lacks a page it announces", fontName.c_str());
            return std::nullopt;
        }
    }
    if (parser.font.glyphs.empty()) {
        ENGINE_LOG_WARN(kTag, "%s has no glyphs", fontName.c_str());
        return std::nullopt;
    }
    // font is a member of parser, not a local variable itself, so without std::move the return
    // would copy its maps.
    return std::move(parser.font);
}

}  // namespace engine
