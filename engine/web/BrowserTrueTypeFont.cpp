// The browser's TrueType backend: the page's loader has registered every packed .ttf file as a
// FontFace (Module.fonts, by path, with the face's hhea metrics), and a 2D canvas measures and
// draws the lines. Heights follow FreeType's rounding as SDL_ttf uses it, so that labels lay out
// as they do natively: ascent - descent, and that plus the line gap from one line to the next.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";

// The face's metrics in font units; false when no face was registered for the path.
EM_JS(int, browserFontMetrics, (const char* path, int* metrics), {
    const font = Module["fonts"] && Module["fonts"][UTF8ToString(path)];
    if (!font) return 0;
    HEAP32[metrics >> 2] = font.unitsPerEm;
    HEAP32[(metrics >> 2) + 1] = font.ascender;
    HEAP32[(metrics >> 2) + 2] = font.descender;
    HEAP32[(metrics >> 2) + 3] = font.lineGap;
    return 1;
});

EM_JS(double, browserTextWidth, (const char* path, int pixelSize, const char* text), {
    const canvas = Module["textCanvas"] || (Module["textCanvas"] = document.createElement("canvas"));
    const context = canvas.getContext("2d", {willReadFrequently: true});
    context.font = pixelSize + "px " + JSON.stringify(Module["fonts"][UTF8ToString(path)].family);
    return context.measureText(UTF8ToString(text)).width;
});

// White text drawn on its baseline `ascent` pixels below the top, into a malloc'ed RGBA buffer.
EM_JS(char*, browserDrawText, (const char* path, int pixelSize, const char* text, int width, int height, int ascent), {
    const canvas = Module["textCanvas"] || (Module["textCanvas"] = document.createElement("canvas"));
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d", {willReadFrequently: true});
    context.clearRect(0, 0, width, height);
    context.font = pixelSize + "px " + JSON.stringify(Module["fonts"][UTF8ToString(path)].family);
    context.fillStyle = "#ffffff";
    context.textBaseline = "alphabetic";
    context.fillText(UTF8ToString(text), 0, ascent);
    const pixels = context.getImageData(0, 0, width, height).data;
    const result = _malloc(pixels.length);
    HEAPU8.set(pixels, result);
    return result;
});

int ceilPixels(double fontUnits, double scale) { return static_cast<int>(std::ceil(fontUnits * scale - 1e-6)); }

class BrowserTrueTypeFont : public TrueTypeFont {
public:
    BrowserTrueTypeFont(std::string path, int pixelSize, const int metrics[4])
        : path_(std::move(path)), pixelSize_(pixelSize) {
        const double scale = static_cast<double>(pixelSize) / std::max(metrics[0], 1);
        ascent_ = ceilPixels(metrics[1], scale);
        height_ = ceilPixels(metrics[1] - metrics[2], scale);
        lineSkip_ = std::max(ceilPixels(metrics[1] - metrics[2] + metrics[3], scale), 1);
    }

    int lineWidth(const std::string& line) const override {
        if (line.empty()) return 0;
        return static_cast<int>(std::ceil(browserTextWidth(path_.c_str(), pixelSize_, line.c_str())));
    }
    int lineHeight() const override { return height_; }
    int lineSpacing() const override { return lineSkip_; }

private:
    Raster renderLine(const std::string& line) const override {
        Raster raster;
        raster.width = lineWidth(line);
        raster.height = height_;
        if (raster.width <= 0 || raster.height <= 0) return {};
        char* pixels = browserDrawText(path_.c_str(), pixelSize_, line.c_str(), raster.width, raster.height, ascent_);
        raster.rgba.resize(static_cast<size_t>(raster.width) * raster.height * 4);
        std::memcpy(raster.rgba.data(), pixels, raster.rgba.size());
        std::free(pixels);
        return raster;
    }

    std::string path_;
    int pixelSize_;
    int ascent_ = 0, height_ = 0, lineSkip_ = 1;
};

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize) {
    int metrics[4] = {0, 0, 0, 0};
    if (!browserFontMetrics(fullPath.c_str(), metrics)) {
        ENGINE_LOG_WARN(kTag, "cannot open font %s: the page registered no such face", fullPath.c_str());
        return nullptr;
    }
    return std::make_unique<BrowserTrueTypeFont>(fullPath, std::max(1, pixelSize), metrics);
}

}  // namespace engine
