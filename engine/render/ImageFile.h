#pragma once
// Image files decoded by the build's backend (SDL_image natively, the browser in the web build).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // straight alpha, 4 bytes a pixel, rows top to bottom
};

// nullopt (and a log line) when the file cannot be read as an image.
std::optional<DecodedImage> decodeImageFile(const std::string& fullPath);
// The same without the log line, for worker threads: `error` says why not.
std::optional<DecodedImage> decodeImageFileQuietly(const std::string& fullPath, std::string& error);

// The image's size in pixels, for layout without a renderer.
std::optional<Size> readImageFileSize(const std::string& fullPath);

}  // namespace engine
