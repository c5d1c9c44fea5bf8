#pragma once
// Owning handles of the C objects of SDL and its libraries: each frees its object with the
// library's own call when it goes. Only declarations here, so that a header may hold them without
// pulling in SDL's headers.
#include <memory>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;
struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_RWops* stream) const;   // SDL_RWclose
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(_TTF_Font* font) const;
    void operator()(_Mix_Music* music) const;
    void operator()(Mix_Chunk* chunk) const;
};

using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, SdlDeleter>;
using MusicPtr = std::unique_ptr<_Mix_Music, SdlDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;

}  // namespace engine
