/*
 * Wraps an SDL_ttf font handle to measure text and paint it into one RGBA buffer. open starts the
 * library on first use and gives the handle to the object, which closes it on destruction. render
 * sizes the buffer with the same measuring methods that callers can use, then renders each line
 * separately and copies its pixels into place.
 */
#include "engine/scene/TrueTypeFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";
// Larger bitmaps than this are refused by renderers anyway; a label that big is a runaway string.
constexpr int kMaxRasterSide = 8192;

bool ensureTrueTypeReady() {
    // Makes repeated opens cheap: the library is started only when it is not already running.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        ENGINE_LOG_ERROR(kTag, "SDL_ttf does not start: %s", TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize) {
    if (!ensureTrueTypeReady()) return nullptr;
    // Sizes below 1 are raised to 1.
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), std::max(1, pixelSize));
    if (!font) {
        ENGINE_LOG_WARN(kTag, "cannot open font %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(font));
}

TrueTypeFont::~TrueTypeFont() { TTF_CloseFont(font_); }

int TrueTypeFont::lineWidth(const std::string& line) const {
    int width = 0, height = 0;
    // A line that cannot be measured counts as width 0, the same as an empty one.
    if (line.empty() || TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

int TrueTypeFont::lineHeight() const { return TTF_FontHeight(font_); }

// At least 1, so successive lines always move down.
int TrueTypeFont::lineSpacing() const { return std::max(TTF_FontLineSkip(font_), 1); }

TrueTypeFont::Raster TrueTypeFont::render(const std::vector<std::string>& lines, float alignment) const {
    Raster raster;
    for (const std::string& line : lines) raster.width = std::max(raster.width, lineWidth(line));
    if (lines.empty() || raster.width == 0) return {};
    // The last line needs its full height, not the spacing: three lines with spacing 20 and height
    // 24 take 2 * 20 + 24 = 64 pixels.
    raster.height = static_cast<int>(lines.size() - 1) * lineSpacing() + lineHeight();
    if (raster.width > kMaxRasterSide || raster.height > kMaxRasterSide) {
        ENGINE_LOG_WARN(kTag, "text of %d x %d pixels is too big to draw", raster.width, raster.height);
        return {};
    }
    // Starts fully transparent, so empty lines and lines that fail to render leave a gap and the
    // others keep their place.
    raster.rgba.assign(static_cast<size_t>(raster.width) * raster.height * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font_, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which is what the
        // raw copy below needs.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        // In a raster 100 wide, a line of 40 at alignment 0.5 starts at column 30.
        const int left = static_cast<int>((raster.width - rgba->w) * alignment);
        const int top = static_cast<int>(i) * lineSpacing();
        // Clip to the raster: a line may render a pixel wider or taller than it measured.
        const int columns = std::min(rgba->w, raster.width - left);
        const int rows = std::min(rgba->h, raster.height - top);
        SDL_LockSurface(rgba);
        // Copied row by row because the surface's pitch may be larger than its width times 4,
        // while the raster's rows are packed.
        for (int y = 0; y < rows && columns > 0 && left >= 0; ++y) {
            const auto* source =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            uint8_t* target = raster.rgba.data() + (static_cast<size_t>(top + y) * raster.width + left) * 4;
            std::memcpy(target, source, static_cast<size_t>(columns) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return raster;
}

}  // namespace engine
