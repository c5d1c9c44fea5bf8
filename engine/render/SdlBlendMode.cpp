/*
 * Translates the engine's blend modes for SDL and sets them on a texture or on the renderer's draw
 * state, with alpha blending as the fallback for a refused mode.
 */
#include "engine/render/SdlBlendMode.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// The source colour already carries its alpha, so it is added unscaled: 128 at alpha 128 over 100
// gives 128 + 100 * 127 / 255, about 178.
SDL_BlendMode premultipliedAlphaBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int setMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode) {
    return texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(renderer, mode);
}

}  // namespace

SDL_BlendMode sdlBlendMode(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::PremultipliedAlpha: return premultipliedAlphaBlendMode();
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool applySdlBlendMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode) {
    if (setMode(renderer, texture, mode) == 0) return true;
    // One flag serves all modes, so only the first refusal is logged, while the fallback below
    // runs on every refusal. False comes back only when alpha blending is refused too.
    static bool warned = false;
    if (!warned) {
        ENGINE_LOG_DEBUG("SdlRenderer", "blend mode %d not supported here, using alpha blending",
                         static_cast<int>(mode));
        warned = true;
    }
    return setMode(renderer, texture, SDL_BLENDMODE_BLEND) == 0;
}

}  // namespace engine
