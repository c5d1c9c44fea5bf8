#pragma once
// Screenshots read back for the runner's tests.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

namespace runner_test {

// Pixels of a PNG as 32-bit RGBA words; empty when it cannot be read.
inline std::vector<Uint32> loadPixels(const std::filesystem::path& path, int& width, int& height) {
    std::vector<Uint32> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return pixels;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        pixels.insert(pixels.end(), row, row + width);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace runner_test
