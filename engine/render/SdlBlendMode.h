#pragma once
// The engine's blend modes as SDL's, for the SDL backend's files.
#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

SDL_BlendMode sdlBlendMode(BlendMode blend);

// Sets the mode on the texture (or, for nullptr, on the renderer's plain-colour drawing). The
// software renderer knows only SDL's standard modes: a mode it refuses becomes alpha blending,
// which is what "source colours as they are" looks like for our straight-alpha images anyway.
bool applySdlBlendMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode);

}  // namespace engine
