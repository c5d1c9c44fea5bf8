// The native image backend: SDL_image, and the surface conversion the SDL backends share.
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlSurfacePixels.h"

namespace engine {

namespace {

constexpr const char* kTag = "ImageFile";

}  // namespace

std::optional<DecodedImage> rgbaPixelsOf(SDL_Surface* surface) {
    // Most images load as RGBA already: their rows are copied as they are, without a converted
    // copy of the whole image in between.
    const bool asIs = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    const SurfacePtr converted(asIs ? nullptr : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_Surface* rgba = asIs ? surface : converted.get();
    if (!rgba) return std::nullopt;
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Appended row by row rather than zeroed first and then overwritten: a sheet is megabytes.
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.reserve(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    return image;
}

std::optional<DecodedImage> decodeImageFileQuietly(const std::string& fullPath, std::string& error) {
    const std::optional<ImageHeader> header = readImageFileHeader(fullPath, error);
    if (!header) return std::nullopt;
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    const SurfacePtr loaded(!file                                      ? nullptr
                            : header->format == ImageFormat::Png ? IMG_LoadPNG_RW(file)
                                                                 : IMG_LoadJPG_RW(file));
    if (file) SDL_RWclose(file);
    if (!loaded) {
        error = "cannot load image " + fullPath + ": " + IMG_GetError();
        return std::nullopt;
    }
    std::optional<DecodedImage> image = rgbaPixelsOf(loaded.get());
    if (!image) error = "cannot convert image " + fullPath + ": " + SDL_GetError();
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
    const std::optional<ImageHeader> header = readImageFileHeader(fullPath, error);
    if (!header) {
        ENGINE_LOG_WARN(kTag, "%s", error.c_str());
        return std::nullopt;
    }
    return Size(static_cast<float>(header->width), static_cast<float>(header->height));
}

}  // namespace engine
