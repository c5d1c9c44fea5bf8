#pragma once
// The size an image file gives in its header, read before anything is decoded: an image larger than
// the game can use is refused before it costs its memory (a small PNG can ask for gigabytes).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sixteen times the game's largest sheet (1606 x 1280): a decode of at most 64 MiB.
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    int64_t width = 0;
    int64_t height = 0;
    // The decoder to use: a file whose header is one format's must not be decoded as another whose
    // size was never checked (an SVG further in, which a decoder that guesses would take).
    ImageFormat format = ImageFormat::Png;
};

// The size from an image's first bytes, PNG or JPEG (the formats whose header gives the size that
// the decoder makes); nullopt, with `error` saying why, for anything else.
std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string& error);

// The file's size from its header, when it is an image of at most kMaxImagePixels; nullopt with
// `error` (naming the file) otherwise.
std::optional<ImageHeader> readImageFileHeader(const std::string& fullPath, std::string& error);

}  // namespace engine
