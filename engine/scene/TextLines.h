#pragma once
// Breaking label text into lines: at every '\n', and, when a width limit is given, before the word
// that would cross it (a single word wider than the limit keeps its own line).
#include <functional>
#include <string>
#include <vector>

namespace engine {

using TextWidth = std::function<float(const std::string& line)>;

std::vector<std::string> breakTextIntoLines(const std::string& text, float maxWidth,
                                            const TextWidth& widthOf);

}  // namespace engine
