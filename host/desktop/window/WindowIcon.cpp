/*
 * Sets a window's icon from a PNG; SDL keeps its own copy of the picture, so the loaded surface is
 * freed straight away.
 */
#include "WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace runner {

void setWindowIcon(SDL_Window* window, const std::string& pngPath) {
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        engine::logPrint(engine::LogPriority::Warn, "WindowIcon", "no window icon: %s", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace runner
