#pragma once
// The fonts the screens take their labels from, by index.
#include <array>

inline constexpr std::array<const char*, 3> kFontTable = {
    "fonts/Quorin_Basic.ttf",       // 0: TrueType
    "fonts/time_font_white.fnt",    // 1: bitmap font
    "fonts/main_font_stage.fnt",    // 2: bitmap font, the stage caption and score
};
