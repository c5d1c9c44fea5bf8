#pragma once
// The floor a frame of the game is measured against: the frame's draw list (every call the scene
// made, with its texture, vertices, indices and blend mode) replayed by the plainest SDL program
// that draws it: a software renderer on a surface of the same size, the images loaded by SDL_image,
// and one SDL_RenderGeometry per call, blended as the call asks. That is what drawing the scene
// costs when nothing but SDL does the work.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace bench {

// A Renderer that hands everything to the game's renderer and writes down one frame's calls.
class DrawListRecorder : public engine::Renderer {
public:
    explicit DrawListRecorder(engine::Renderer& target) : target_(target) {}

    struct Call {
        engine::TextureId texture;
        engine::BlendMode blend;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    struct TextureSource {
        std::string path;               // an image file, or
        int width = 0, height = 0;      // pixels made by the game (a label's text)
        std::vector<uint8_t> rgba;
    };

    void startRecording() {
        calls_.clear();
        recording_ = true;
    }
    void stopRecording() { recording_ = false; }
    const std::vector<Call>& calls() const { return calls_; }
    const std::map<engine::TextureId, TextureSource>& textures() const { return textures_; }

    engine::TextureId loadTexture(const std::string& fullPath) override {
        const engine::TextureId id = target_.loadTexture(fullPath);
        if (id) textures_[id].path = fullPath;
        return id;
    }
    engine::TextureId createTexture(int width, int height, const std::vector<uint8_t>& rgba) override {
        const engine::TextureId id = target_.createTexture(width, height, rgba);
        if (id) textures_[id] = TextureSource{"", width, height, rgba};
        return id;
    }
    void destroyTexture(engine::TextureId texture) override { target_.destroyTexture(texture); }
    engine::Size getTextureSize(engine::TextureId texture) const override {
        return target_.getTextureSize(texture);
    }
    void drawTriangles(engine::TextureId texture, const std::vector<engine::Vertex>& vertices,
                       const std::vector<int>& indices, engine::BlendMode blend) override {
        if (recording_) calls_.push_back({texture, blend, vertices, indices});
        target_.drawTriangles(texture, vertices, indices, blend);
    }

private:
    engine::Renderer& target_;
    std::vector<Call> calls_;
    std::map<engine::TextureId, TextureSource> textures_;
    bool recording_ = false;
};

class PlainSdlReplay {
public:
    // `scale` and `designHeight` map world points to pixels as the game's renderer does.
    PlainSdlReplay(const DrawListRecorder& recorded, int width, int height, float scaleX,
                   float scaleY, float designHeight) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer_) return;
        for (const auto& [id, source] : recorded.textures()) textures_[id] = load(source);
        for (const DrawListRecorder::Call& call : recorded.calls()) {
            Call replayed{textures_[call.texture].get(), mode(call.blend), {}, call.indices};
            for (const engine::Vertex& v : call.vertices) {
                replayed.vertices.push_back({{v.position.x * scaleX, (designHeight - v.position.y) * scaleY},
                                             {v.color.r, v.color.g, v.color.b, v.color.a},
                                             {v.texCoord.x, v.texCoord.y}});
            }
            calls_.push_back(std::move(replayed));
        }
    }
    bool ready() const { return renderer_ != nullptr; }

    // The median milliseconds of `frames` replays of the frame.
    double medianFrameMs(int frames) {
        std::vector<double> times;
        for (int frame = 0; frame < frames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            for (const Call& call : calls_) {
                if (call.texture) {
                    SDL_SetTextureBlendMode(call.texture, call.mode);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_.get(), call.mode);
                }
                SDL_RenderGeometry(renderer_.get(), call.texture, call.vertices.data(),
                                   static_cast<int>(call.vertices.size()), call.indices.data(),
                                   static_cast<int>(call.indices.size() - call.indices.size() % 3));
            }
            SDL_RenderFlush(renderer_.get());
            times.push_back(std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

private:
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // The software renderer has no custom blend modes: premultiplied colours are alpha-blended,
    // as the game's renderer does there.
    static SDL_BlendMode mode(engine::BlendMode blend) {
        return blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }

    engine::TexturePtr load(const DrawListRecorder::TextureSource& source) {
        engine::SurfacePtr rgba;
        if (!source.path.empty()) {
            if (const engine::SurfacePtr loaded{IMG_Load(source.path.c_str())}) {
                rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
            }
        } else {
            rgba.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source.rgba.data()),
                                                          source.width, source.height, 32,
                                                          source.width * 4, SDL_PIXELFORMAT_RGBA32));
        }
        if (!rgba) return nullptr;
        engine::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), rgba.get()));
        if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }

    // Destroyed in the reverse order: the textures, then their renderer, then its surface.
    engine::SurfacePtr surface_;
    engine::RendererPtr renderer_;
    std::map<engine::TextureId, engine::TexturePtr> textures_;
    std::vector<Call> calls_;   // their textures are views of textures_
};

}  // namespace bench
