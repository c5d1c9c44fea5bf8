#pragma once
// How the game's window is opened. The window benchmark's floor opens its window the same way, so
// that what the game's window costs beyond the floor's is the game's own.
#include <SDL_video.h>

namespace runner {

constexpr Uint32 kGameWindowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

}  // namespace runner
