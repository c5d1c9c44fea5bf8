#pragma once
// One TrueType face at one pixel size: measuring lines without any renderer, and rasterising them
// as white coverage for a label's texture. The face comes from the build's backend (SDL_ttf
// natively, the browser's canvas in the web build); stacking the lines is shared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

namespace engine {

class TrueTypeFont {
public:
    // The backend's face; nullptr (and a log line) when the file does not open as a font.
    static std::unique_ptr<TrueTypeFont> open(const std::string& fullPath, int pixelSize);
    virtual ~TrueTypeFont() = default;

    virtual int lineWidth(const std::string& line) const = 0;   // pixels
    virtual int lineHeight() const = 0;                         // pixels of one rendered line
    virtual int lineSpacing() const = 0;                        // pixels from one line's top to the next

    using Raster = DecodedImage;   // white, the coverage in alpha
    // The lines stacked top to bottom, each placed `alignment` (0 left .. 1 right) across the
    // widest line. Empty when nothing would show.
    Raster render(const std::vector<std::string>& lines, float alignment) const;

protected:
    TrueTypeFont() = default;
    // One non-empty line as the backend draws it (it may be a pixel off its measure); empty on
    // failure.
    virtual Raster renderLine(const std::string& line) const = 0;
};

}  // namespace engine
