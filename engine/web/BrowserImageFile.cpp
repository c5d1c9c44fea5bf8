// The browser's image backend: the page's loader has the browser decode every packed image as its
// package is taken in (the page's preload plugin, into Module.preloadedImages), so reading one here
// is synchronous.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageHeader.h"

namespace engine {

namespace {

constexpr const char* kTag = "ImageFile";

// Writes the decoded image's size; false when the browser did not decode the file.
EM_JS(int, browserImageSize, (const char* path, int* width, int* height), {
    const image = Module["preloadedImages"][PATH_FS.resolve(UTF8ToString(path))];
    if (!image) return 0;
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    return 1;
});

// The decoded image's pixels, straight alpha as canvas pixels come back, in a buffer of the
// module's heap that the caller frees; null when the browser did not decode the file. One canvas,
// kept on the CPU, serves every image: a canvas on the GPU would be read back on each.
EM_JS(char*, browserImagePixels, (const char* path, int* width, int* height), {
    const image = Module["preloadedImages"][PATH_FS.resolve(UTF8ToString(path))];
    if (!image) return 0;
    if (!Module["imageReadingCanvas"]) {
        const canvas = document.createElement("canvas");
        Module["imageReadingCanvas"] = canvas.getContext("2d", {willReadFrequently: true});
    }
    const context = Module["imageReadingCanvas"];
    [context.canvas.width, context.canvas.height] = [image.width, image.height];
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    context.canvas.width = context.canvas.height = 0;
    const buffer = _malloc(pixels.length);
    HEAPU8.set(pixels, buffer);
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    return buffer;
});

}  // namespace

std::optional<DecodedImage> decodeImageFileQuietly(const std::string& fullPath, std::string& error) {
    // The page decoded it already, but its pixels are copied out only within the game's limit.
    if (!readImageFileHeader(fullPath, error)) return std::nullopt;
    int width = 0, height = 0;
    // Straight alpha, as the SDL backend gives them.
    char* pixels = browserImagePixels(fullPath.c_str(), &width, &height);
    if (!pixels || width <= 0 || height <= 0) {
        std::free(pixels);
        error = "cannot load image " + fullPath + ": the browser did not decode it";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    std::free(pixels);
    return image;
}

std::optional<DecodedImage> decodeImageFile(const std::string& fullPath) {
    std::string error;
    std::optional<DecodedImage> image = decodeImageFileQuietly(fullPath, error);
    if (!image) ENGINE_LOG_ERROR(kTag, "%s", error.c_str());
    return image;
}

std::optional<Size> readImageFileSize(const std::string& fullPath) {
    std::string error;
    if (!readImageFileHeader(fullPath, error)) {
        ENGINE_LOG_WARN(kTag, "%s", error.c_str());
        return std::nullopt;
    }
    int width = 0, height = 0;
    if (!browserImageSize(fullPath.c_str(), &width, &height)) {
        ENGINE_LOG_WARN(kTag, "cannot read image %s: the browser did not decode it", fullPath.c_str());
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
