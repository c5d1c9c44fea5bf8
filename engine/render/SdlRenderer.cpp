#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileWrite.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {

constexpr const char* kTag = "SdlRenderer";

// The off-screen target has no alpha channel, so that screenshots are opaque whatever is drawn.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_RGB888;
// What a window shows beside the picture when its shape is not the frame's.
constexpr Color4B kBarColor{0, 0, 0, 255};

SDL_BlendMode premultipliedAlphaBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode sdlBlendMode(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::PremultipliedAlpha: return premultipliedAlphaBlendMode();
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// IMG_SavePNG does not report a file it failed to write (a full disk leaves an empty file behind
// and a success), so the image is encoded into memory and the file written with checked writes.
bool encodePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return false;
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data),
                                                                    size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    const bool encoded = IMG_SavePNG_RW(surface, sink, 0) == 0;
    SDL_RWclose(sink);
    return encoded && !png.empty();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        ENGINE_LOG_WARN(kTag, "no accelerated renderer (%s), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        ENGINE_LOG_ERROR(kTag, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int widthInPixels, int heightInPixels) {
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        ENGINE_LOG_ERROR(kTag, "bad off-screen size %d x %d", widthInPixels, heightInPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthInPixels, heightInPixels, 32, kOffscreenFormat);
    if (!surface) {
        ENGINE_LOG_ERROR(kTag, "cannot create an off-screen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        ENGINE_LOG_ERROR(kTag, "cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreenTarget)
    : renderer_(renderer), offscreenTarget_(offscreenTarget) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.handle);
    SDL_DestroyRenderer(renderer_);
    if (offscreenTarget_) SDL_FreeSurface(offscreenTarget_);
}

void SdlRenderer::setWorldToPixels(float scaleX, float scaleY, float designHeight) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    designHeight_ = designHeight;
}

void SdlRenderer::setPictureArea(int left, int top, int width, int height) {
    pictureLeft_ = left;
    pictureTop_ = top;
    pictureWidth_ = std::max(0, width);
    pictureHeight_ = std::max(0, height);
}

void SdlRenderer::clear() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (pictureWidth_ == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear covers the whole output whatever the clip: the bars first, then the picture's ground.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture{pictureLeft_, pictureTop_, pictureWidth_, pictureHeight_};
    SDL_RenderSetClipRect(renderer_, &picture);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderFillRect(renderer_, &picture);
}

void SdlRenderer::present() {
    if (!offscreenTarget_) SDL_RenderPresent(renderer_);
}

int SdlRenderer::getOutputWidth() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return width;
}

int SdlRenderer::getOutputHeight() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return height;
}

std::vector<uint8_t> SdlRenderer::readPixels() const {
    const int width = getOutputWidth(), height = getOutputHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (pixels.empty()) return pixels;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        ENGINE_LOG_ERROR(kTag, "cannot read the pixels back: %s", SDL_GetError());
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    return pixels;
}

Color4B SdlRenderer::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= getOutputWidth() || y >= getOutputHeight()) return {0, 0, 0, 0};
    uint8_t rgba[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        ENGINE_LOG_ERROR(kTag, "cannot read pixel (%d, %d): %s", x, y, SDL_GetError());
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool SdlRenderer::savePng(const std::string& path) const {
    const int width = getOutputWidth(), height = getOutputHeight();
    std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty()) {
        ENGINE_LOG_ERROR(kTag, "nothing to save in %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_LOG_ERROR(kTag, "cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string png;
    const bool encoded = encodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) {
        ENGINE_LOG_ERROR(kTag, "cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!writeWholeFile(path, png, error)) {
        ENGINE_LOG_ERROR(kTag, "%s", error.c_str());
        return false;
    }
    return true;
}

TextureId SdlRenderer::loadTexture(const std::string& fullPath) {
    if (auto found = texturesByPath_.find(fullPath); found != texturesByPath_.end()) {
        return found->second;
    }
    const std::optional<DecodedImage> image = decodeImageFile(fullPath);
    if (!image) return 0;
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (!handle) {
        ENGINE_LOG_ERROR(kTag, "cannot make a texture of %s: %s", fullPath.c_str(),
                         SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(handle, nullptr, image->rgba.data(), image->width * 4);
    return addTexture(handle, image->width, image->height, fullPath);
}

TextureId SdlRenderer::createTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() / 4 / static_cast<size_t>(width) <
                                         static_cast<size_t>(height)) {
        ENGINE_LOG_ERROR(kTag, "bad texture: %d x %d with %zu bytes", width, height, rgba.size());
        return 0;
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle) {
        ENGINE_LOG_ERROR(kTag, "cannot create a %d x %d texture: %s", width, height,
                         SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(handle, nullptr, rgba.data(), width * 4);
    return addTexture(handle, width, height, "");
}

TextureId SdlRenderer::addTexture(SDL_Texture* handle, int width, int height,
                                  const std::string& path) {
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    const TextureId id = nextTextureId_++;
    textures_[id] = Texture{handle, width, height, path};
    if (!path.empty()) texturesByPath_[path] = id;
    return id;
}

void SdlRenderer::destroyTexture(TextureId texture) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    if (!found->second.path.empty()) texturesByPath_.erase(found->second.path);
    SDL_DestroyTexture(found->second.handle);
    textures_.erase(found);
}

Size SdlRenderer::getTextureSize(TextureId texture) const {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return {};
    return Size(static_cast<float>(found->second.width), static_cast<float>(found->second.height));
}

bool SdlRenderer::applyBlendMode(SDL_Texture* texture, BlendMode blend) {
    const SDL_BlendMode mode = sdlBlendMode(blend);
    const int status = texture ? SDL_SetTextureBlendMode(texture, mode)
                               : SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (status == 0) return true;
    // The software renderer knows only SDL's standard modes. Our images are straight-alpha, so
    // alpha blending is what "source colours as they are" looks like for them anyway.
    if (!warnedBlendFallback_) {
        ENGINE_LOG_DEBUG(kTag, "blend mode %d not supported here, using alpha blending",
                         static_cast<int>(blend));
        warnedBlendFallback_ = true;
    }
    return texture ? SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0
                   : SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND) == 0;
}

void SdlRenderer::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    SDL_Texture* handle = nullptr;
    if (texture != 0) {
        auto found = textures_.find(texture);
        if (found == textures_.end()) return;   // destroyed or never made: nothing to show
        handle = found->second.handle;
    }
    const size_t usableIndices = indices.size() - indices.size() % 3;
    const int vertexCount = static_cast<int>(vertices.size());
    for (size_t i = 0; i < usableIndices; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            ENGINE_LOG_ERROR(kTag, "triangle index %d out of %d vertices, not drawn", indices[i],
                             vertexCount);
            return;
        }
    }
    if (usableIndices == 0 || !applyBlendMode(handle, blend)) return;

    std::vector<SDL_Vertex> pixels(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        pixels[i].position = {v.position.x * scaleX_ + static_cast<float>(pictureLeft_),
                              (designHeight_ - v.position.y) * scaleY_ +
                                  static_cast<float>(pictureTop_)};
        pixels[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        pixels[i].tex_coord = {v.texCoord.x, v.texCoord.y};
    }
    if (SDL_RenderGeometry(renderer_, handle, pixels.data(), vertexCount, indices.data(),
                           static_cast<int>(usableIndices)) != 0) {
        ENGINE_LOG_ERROR(kTag, "drawing failed: %s", SDL_GetError());
    }
}

}  // namespace engine
