// Bitmap fonts (.fnt text): any bytes give a font or nothing, and a font lays out any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "engine/formats/BitmapFont.h"
#include "engine/scene/BitmapTextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto font = engine::parseBitmapFont(text, "fonts/fuzz.fnt");
    if (!font) return 0;
    // The stage numbers and captions the game shows, and the input's own tail as text.
    const std::vector<std::string> lines = {"STAGE", "100stages", "best 0stages",
                                            std::string(text.substr(size > 32 ? size - 32 : 0))};
    for (float alignment : {0.0f, 0.5f, 1.0f}) engine::layoutBitmapText(*font, lines, alignment, 2.0f);
    engine::bitmapLineWidth(*font, lines.back());
    return 0;
}
