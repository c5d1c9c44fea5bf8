#pragma once
// The SDL backends' one way from a surface to straight-alpha RGBA rows.
#include <optional>

#include "engine/render/ImageFile.h"

struct SDL_Surface;

namespace engine {

// Converts any pixel layout (palette, grey, RGB); nullopt when SDL cannot. The surface stays the
// caller's.
std::optional<DecodedImage> rgbaPixelsOf(SDL_Surface* surface);

}  // namespace engine
