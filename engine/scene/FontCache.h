#pragma once
// Fonts are read once and shared by every label that uses them: a bitmap font's file is parsed
// once per path, a TrueType face opened once per path and pixel size (a screen makes dozens of
// labels in a few fonts, and reading the font was half of building one). A font that does not
// read is remembered too, as nullptr. The director's reset forgets them all.
#include <memory>
#include <string>

#include "engine/formats/BitmapFont.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

std::shared_ptr<const BitmapFont> cachedBitmapFont(const std::string& fullPath,
                                                   const std::string& fontName);
std::shared_ptr<const TrueTypeFont> cachedTrueTypeFont(const std::string& fullPath, int pixelSize);
void forgetCachedFonts();

}  // namespace engine
