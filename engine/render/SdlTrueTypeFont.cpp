// The native TrueType backend: SDL_ttf.
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlSurfacePixels.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";

// Starts SDL_ttf when the first face is opened; later calls return at once. A failed start is not
// remembered, so the next open tries again.
bool ensureTrueTypeReady() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        ENGINE_LOG_ERROR(kTag, "SDL_ttf does not start: %s", TTF_GetError());
        return false;
    }
    return true;
}

class SdlTrueTypeFont : public TrueTypeFont {
public:
    explicit SdlTrueTypeFont(FontPtr font) : font_(std::move(font)) {}

    int lineWidth(const std::string& line) const override {
        int width = 0, height = 0;
        if (line.empty() || TTF_SizeUTF8(font_.get(), line.c_str(), &width, &height) != 0) return 0;
        return width;
    }
    int lineHeight() const override { return TTF_FontHeight(font_.get()); }
    // At least 1, so that TrueTypeFont::render moves each line further down than the one before.
    int lineSpacing() const override { return std::max(TTF_FontLineSkip(font_.get()), 1); }

private:
    // Blended rendering in opaque white leaves the glyph's coverage in alpha, so vertex colours
    // can tint the text later. Either failure, of rendering or of conversion, ends in an empty
    // raster, which TrueTypeFont::render skips while still drawing the other lines.
    Raster renderLine(const std::string& line) const override {
        const SurfacePtr rendered(
            TTF_RenderUTF8_Blended(font_.get(), line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!rendered) return {};
        std::optional<Raster> raster = rgbaPixelsOf(rendered.get());
        return raster ? std::move(*raster) : Raster{};
    }

    FontPtr font_;
};

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize) {
    if (!ensureTrueTypeReady()) return nullptr;
    // Sizes of zero or below are opened as 1 pixel.
    FontPtr font(TTF_OpenFont(fullPath.c_str(), std::max(1, pixelSize)));
    if (!font) {
        ENGINE_LOG_WARN(kTag, "cannot open font %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    return std::make_unique<SdlTrueTypeFont>(std::move(font));
}

}  // namespace engine
