/*
 * Splits text into paragraphs at line feeds, then fills lines greedily with words as long as the
 * caller's measuring function says they fit.
 */
#include "engine/scene/TextLines.h"

namespace engine {

namespace {

void wrapParagraph(const std::string& paragraph, float maxWidth, const TextWidth& widthOf,
                   std::vector<std::string>& lines) {
    // A paragraph that fits, or has no limit, is kept whole with its spaces untouched.
    if (maxWidth <= 0 || widthOf(paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    // The bound includes size() so that a trailing space yields one last empty word; substr
    // accepts that position.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // With limit 5 and one unit per character, "aa bb cc" gives "aa bb" and "cc". An empty
        // line is not pushed first, so an overlong word cannot loop or leave a blank.
        if (!line.empty() && widthOf(candidate) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakTextIntoLines(const std::string& text, float maxWidth,
                                            const TextWidth& widthOf) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(paragraph, maxWidth, widthOf, lines);
        // Tested after wrapping, so empty text gives one empty line and a final line feed adds
        // one.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
