// The window benchmark's floor: a window of the given size, opened as the game's (GameWindow.h),
// with the renderer the game's window gets (SdlRenderer::createForWindow, so the same driver, vsync
// and framebuffer choice), paced as the game's window is, that only clears and presents, every
// frame. What the game's window costs beyond this is the game's.
//
//     WindowFloor WIDTHxHEIGHT SECONDS
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "FramePacer.h"
#include "GameWindow.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlRenderer.h"

int main(int argc, char** argv) {
    int width = 0, height = 0;
    double seconds = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
        std::sscanf(argv[2], "%lf", &seconds) != 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: WindowFloor WIDTHxHEIGHT SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "WindowFloor: %s\n", SDL_GetError());
        return 1;
    }
    int exitCode = 1;
    {
        engine::WindowPtr window(SDL_CreateWindow("WindowFloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                  width, height, runner::kGameWindowFlags));
        std::unique_ptr<engine::SdlRenderer> renderer =
            window ? engine::SdlRenderer::createForWindow(window.get()) : nullptr;
        if (renderer) {
            renderer->setClearColor({0, 0, 0, 255});
            runner::FramePacer pacer;
            runner::FrameStats stats;
            const Uint64 end = SDL_GetPerformanceCounter() +
                               static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
            while (SDL_GetPerformanceCounter() < end) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {}
                // Every frame presented, though each is the same clear.
                renderer->repaintNextFrame();
                renderer->clear();
                stats.frameStepped(renderer->present());
                pacer.waitForNextFrame();
            }
            exitCode = 0;
        } else {
            std::fprintf(stderr, "WindowFloor: no window: %s\n", SDL_GetError());
        }
    }
    SDL_Quit();
    return exitCode;
}
