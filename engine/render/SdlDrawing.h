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
#include <span>
#include <unordered_map>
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

// SDL's software renderer puts a rectangle on whole pixels by truncating its left end and its
// width apart (its top and its height), so that its far end lands up to a pixel short of where it
// lies. Inside the picture that moves an edge by a pixel at most; at the picture's right or bottom
// edge it leaves the last column or row uncovered, a line of what lies beneath, where a GPU covers
// every pixel whose middle the rectangle covers. So each rectangle that SDL would take from these
// `vertices` (pixels) and that covers the middle of the picture's last column (row) is moved to end
// exactly at `right` (`bottom`), its near end where SDL puts it anyway; nothing else moves.
void reachPictureEdges(std::vector<SDL_Vertex>& vertices, std::span<const int> indices, bool textured,
                       int right, int bottom);

class SdlDrawing {
public:
    SdlDrawing(SDL_Renderer* renderer, bool prescaleRectangles);
    ~SdlDrawing();
    SdlDrawing(const SdlDrawing&) = delete;
    SdlDrawing& operator=(const SdlDrawing&) = delete;

    // `vertices` are pixels; `texture` is nullptr for plain colour. Indices are checked already.
    void draw(const SdlTextureView* texture, const std::vector<SDL_Vertex>& vertices,
              std::span<const int> indices, BlendMode blend);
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
    // Parts drawn once with no copy made yet, one to a slot by their hash (a newer one takes the
    // slot of an older): a fixed table, so that particles of sizes not drawn before, which come
    // every frame, are noted without allocating.
    std::vector<ScaledKey> seenOnce_;
    size_t scaledPixels_ = 0;

    // The batch not yet handed to SDL.
    std::vector<SDL_Vertex> batch_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    int batchBlendMode_ = 0;
};

}  // namespace engine
