#include "engine/render/TrueTypeFont.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";
// Larger bitmaps than this are refused by renderers anyway; a label that big is a runaway string.
constexpr int kMaxRasterSide = 8192;

}  // namespace

TrueTypeFont::Raster TrueTypeFont::render(const std::vector<std::string>& lines, float alignment) const {
    Raster raster;
    for (const std::string& line : lines) raster.width = std::max(raster.width, lineWidth(line));
    if (lines.empty() || raster.width == 0) return {};
    raster.height = static_cast<int>(lines.size() - 1) * lineSpacing() + lineHeight();
    if (raster.width > kMaxRasterSide || raster.height > kMaxRasterSide) {
        ENGINE_LOG_WARN(kTag, "text of %d x %d pixels is too big to draw", raster.width, raster.height);
        return {};
    }
    raster.rgba.assign(static_cast<size_t>(raster.width) * raster.height * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const Raster line = renderLine(lines[i]);
        if (line.width <= 0 || line.rgba.size() < static_cast<size_t>(line.width) * line.height * 4) continue;
        const int left = static_cast<int>((raster.width - line.width) * alignment);
        const int top = static_cast<int>(i) * lineSpacing();
        // Clip to the raster: a line may render a pixel wider or taller than it measured.
        const int columns = std::min(line.width, raster.width - left);
        const int rows = std::min(line.height, raster.height - top);
        for (int y = 0; y < rows && columns > 0 && left >= 0; ++y) {
            const uint8_t* source = line.rgba.data() + static_cast<size_t>(y) * line.width * 4;
            uint8_t* target = raster.rgba.data() + (static_cast<size_t>(top + y) * raster.width + left) * 4;
            std::memcpy(target, source, static_cast<size_t>(columns) * 4);
        }
    }
    return raster;
}

}  // namespace engine
