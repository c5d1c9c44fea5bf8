#pragma once
// How the SDL backend hands triangles to SDL so that they cost as little as they can while giving
// the pixels that drawing them one call at a time gives:
// - geometry without a texture whose every vertex is opaque is drawn without blending (SDL's
//   software renderer otherwise fills each blended triangle through a temporary surface);
// - on a software renderer, a small textured upright rectangle that SDL would copy (stretching its
//   part of the texture on every copy) is copied, from the second time it is drawn on, from that
//   part scaled once to the size it is drawn at;
// - consecutive triangles with the same texture and blend mode go to SDL as one batch.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

struct SDL_Vertex;

namespace engine {

// The renderer's texture as the drawing sees it; the renderer owns both handles.
struct SdlTextureView {
    TextureId id = 0;
    SDL_Texture* handle = nullptr;
    SDL_Surface* pixels = nullptr;   // the texture's pixels, kept when rectangles are prescaled
    int width = 0, height = 0;
};

class SdlDrawing {
public:
    SdlDrawing(SDL_Renderer* renderer, bool prescaleRectangles);
    ~SdlDrawing();
    SdlDrawing(const SdlDrawing&) = delete;
    SdlDrawing& operator=(const SdlDrawing&) = delete;

    // `vertices` are pixels; `texture` is nullptr for plain colour. Indices are checked already.
    void draw(const SdlTextureView* texture, const std::vector<SDL_Vertex>& vertices,
              const std::vector<int>& indices, BlendMode blend);
    void flush();                       // everything drawn so far is handed to SDL
    void forget(TextureId texture);     // the texture is gone: so are its scaled copies

private:
    struct ScaledKey {
        TextureId texture;
        int x, y, w, h;          // the part of the texture, pixels
        int width, height;       // the size it is drawn at
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const;
    };

    bool drawRectangle(const SdlTextureView& texture, const SDL_Vertex* corners[4], BlendMode blend);
    SDL_Texture* scaledCopy(const SdlTextureView& texture, const ScaledKey& key);
    void flushBefore();   // hands the batched triangles to SDL before a copy
    void handToSdl();
    void dropScaledCopies();

    SDL_Renderer* renderer_;   // the renderer's, which outlives this
    bool prescale_;
    std::unordered_map<ScaledKey, TexturePtr, ScaledKeyHash> scaled_;
    std::unordered_set<ScaledKey, ScaledKeyHash> seenOnce_;   // drawn once, no copy made yet
    size_t scaledPixels_ = 0;

    // The batch not yet handed to SDL.
    std::vector<SDL_Vertex> batch_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    int batchBlendMode_ = 0;
};

}  // namespace engine
