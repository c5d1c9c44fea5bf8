#pragma once
// One TrueType face at one pixel size, through SDL_ttf: measuring lines without any renderer, and
// rasterising them as white coverage for a label's texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TrueTypeFont {
public:
    // nullptr (and a log line) when the file does not open as a font.
    static std::unique_ptr<TrueTypeFont> open(const std::string& fullPath, int pixelSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    int lineWidth(const std::string& line) const;   // pixels
    int lineHeight() const;                         // pixels of one rendered line
    int lineSpacing() const;                        // pixels from one line's top to the next

    struct Raster {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;   // white, the coverage in alpha; rows top to bottom
    };
    // The lines stacked top to bottom, each placed `alignment` (0 left .. 1 right) across the
    // widest line. Empty when nothing would show.
    Raster render(const std::vector<std::string>& lines, float alignment) const;

private:
    explicit TrueTypeFont(TTF_Font* font) : font_(font) {}
    TTF_Font* font_;
};

}  // namespace engine
