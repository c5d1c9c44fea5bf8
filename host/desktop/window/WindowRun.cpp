#include "WindowRun.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "DesktopHost.h"
#include "FrameDriver.h"
#include "FramePacer.h"
#include "GameFolders.h"
#include "GameWindow.h"
#include "InputRecorder.h"
#include "GameLaunch.h"
#include "RunSession.h"
#include "WindowFit.h"
#include "WindowIcon.h"
#include "WindowInput.h"
#include "WindowMemory.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlRenderer.h"

namespace runner {

namespace {

constexpr const char* kWindowTitle = "Strokelander";

std::string recordingHeader(const RunnerOptions& options) {
    std::string header = "recorded live; replay with --headless --size " +
                         std::to_string(options.frameWidth) + "x" +
                         std::to_string(options.frameHeight);
    if (options.stage > 0) header += " --stage " + std::to_string(options.stage);
    return header + " and the same store";
}

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Without either variable there is nothing to connect to; asking SDL anyway only has the display
// libraries print their own complaints. With one of them, SDL tries that one only.
bool mayHaveDisplay() {
    if (isSet("SDL_VIDEODRIVER")) return true;
    const bool x11 = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    return x11 || wayland;
}

// With no display SDL falls back to a driver that shows nothing ("offscreen", "dummy"). A window
// nobody can see is no window: unless one of those was asked for by name (SDL_VIDEODRIVER), the
// run says there is no display.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return driver && (!invisible || isSet("SDL_VIDEODRIVER"));
}

// The frame's size, or smaller with the same shape where the display's usable area (the screen
// less the desktop's panels) cannot hold it.
WindowSize windowSizeFor(const RunnerOptions& options) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {options.frameWidth, options.frameHeight};
    return startingWindowSize(options.frameWidth, options.frameHeight, usable.w, usable.h);
}

// A window manager's title bar and borders come on top of the window's size: where they push the
// window past the usable area, it shrinks once more by their size.
void keepDecorationsOnScreen(SDL_Window* window, const RunnerOptions& options) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect usable{};
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) {
        return;
    }
    const WindowSize inside = startingWindowSize(options.frameWidth, options.frameHeight,
                                                 usable.w - left - right, usable.h - top - bottom);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (inside.width < width || inside.height < height) {
        SDL_SetWindowSize(window, inside.width, inside.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// How long a start takes, said (with --verbose) once the first frame is on the screen.
struct StartReport {
    Clock::time_point started;
    bool verbose = false;
    double windowMilliseconds = 0;   // SDL's video set-up: the window and its renderer
    bool said = false;

    void firstFramePresented() {
        if (said) return;
        said = true;
        if (!verbose) return;
        std::fprintf(stderr, "strokelander: first frame on the screen %.0f ms after the start "
                             "(the window and its renderer took %.0f ms)\n",
                     millisecondsSince(started), windowMilliseconds);
    }
};

// What the window remembers and is given from the last run.
struct WindowState {
    WindowMemory memory;
    bool startFullscreen = false;
};

// Plays the game until the window closes, the script quits or fails. Returns the exit code.
int playInWindow(RunSession& session, DesktopHost& host, WindowState& state, SDL_Window* window,
                 engine::SdlRenderer& renderer, InputRecorder* recorder, StartReport& start) {
    WindowInput input(session.controls(), recorder, window, renderer);
    if (state.startFullscreen) input.toggleFullscreen();
    engine::Director* director = engine::Director::getInstance();
    ScriptPlayer* script = session.script();
    int scriptFramesLeft = 0;
    bool tookInput = false;
    FramePacer pacer;
    FrameStats stats;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!input.handle(event)) return 0;
        }
        host.poll();
        state.memory.track(window, input.isFullscreen());
        // As headless: a wait passes only in frames that the game steps.
        if (!director->isAnimating()) scriptFramesLeft = 0;
        if (script && scriptFramesLeft == 0) {
            const ScriptPlayer::State step = script->advance();
            if (step == ScriptPlayer::State::Failed) {
                std::fprintf(stderr, "strokelander: %s\n", script->error().c_str());
                return 1;
            }
            if (step == ScriptPlayer::State::Quit) return 0;
            // At the end of the script the window stays, for the person watching to go on.
            if (step == ScriptPlayer::State::Finished) script = nullptr;
            scriptFramesLeft = script ? script->framesToWait() : 0;
        }
        // Uncovered or resized, the window has lost what it showed: a frame that repeats the
        // last one (which the renderer does not present) must be presented all the same.
        const bool redraw = input.takeRedrawRequest();
        if (redraw) renderer.repaintNextFrame();
        if (director->isAnimating()) {
            const bool drawn = stepWindowFrame(renderer, redraw);
            const bool presented = drawn && renderer.present();
            if (!drawn) renderer.skipFrame();
            if (presented) start.firstFramePresented();
            stats.frameStepped(presented);
            if (scriptFramesLeft > 0) --scriptFramesLeft;
        } else if (redraw) {
            redrawFrame(renderer);
            renderer.present();
        }
        // For whoever drives the window from outside (the window tests): from this line on, a click
        // reaches the game. Said once the first frame is on the screen and whenever input comes
        // back after a fade (which holds it) or a loss of focus.
        const bool takesInput = start.said && input.takesClicks() &&
                                director->getEventDispatcher()->isEnabled();
        if (takesInput && !tookInput) engine::trace::emit("window takes input");
        tookInput = takesInput;
        pacer.waitForNextFrame();
    }
}

}  // namespace

int runWindowed(const RunnerOptions& options) {
    StartReport start{Clock::now(), options.verbose};
    RunSession session;
    std::string error;
    if (!session.prepare(options, error)) {
        std::fprintf(stderr, "strokelander: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = InputRecorder::open(options.recordFile, recordingHeader(options), error);
        if (!recorder) {
            std::fprintf(stderr, "strokelander: %s\n", error.c_str());
            return 1;
        }
    }
    // SDL's video set-up is the slow part of a start: the title's images decode meanwhile.
    preloadFirstScreen(options);
    const auto openingWindow = Clock::now();
    std::string noDisplay;
    if (!mayHaveDisplay()) {
        noDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay = SDL_GetError();
    } else if (!hasDisplay()) {
        noDisplay = "only an invisible video driver";
    }
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "strokelander: no display to open a window on (%s); try --headless\n",
                     noDisplay.c_str());
        SDL_Quit();
        engine::Director::reset();   // the preloaded sheet's frames go with it
        return 1;
    }
    // The frame stays what --size says for the whole run, as a phone's screen does; the window may
    // open smaller, be resized or go fullscreen, and the picture scales into it (WindowFit.h). It
    // opens as the last run left it, made to fit this desktop.
    SDL_Rect usable{};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize minimum =
        minimumWindowSize(options.frameWidth, options.frameHeight, usable.w, usable.h);
    const std::optional<WindowPlacement> saved = WindowMemory::load();
    const WindowSize first = windowSizeFor(options);
    const WindowPlacement placement =
        saved ? fitToDisplays(*saved, SDL_Point{minimum.width, minimum.height})
              : WindowPlacement{first.width, first.height, std::nullopt, false};
    // Declared before the renderer, so that on every way out the renderer goes before its window.
    engine::WindowPtr window(SDL_CreateWindow(
        kWindowTitle, placement.position ? placement.position->x : SDL_WINDOWPOS_CENTERED,
        placement.position ? placement.position->y : SDL_WINDOWPOS_CENTERED, placement.width,
        placement.height, kGameWindowFlags));
    WindowState state;
    state.startFullscreen = placement.fullscreen;
    if (window) {
        if (!saved) keepDecorationsOnScreen(window.get(), options);
        setWindowIcon(window.get(), gameFolders().windowIcon);
        state.memory.track(window.get(), false);
    }
    std::unique_ptr<engine::SdlRenderer> renderer =
        window ? engine::SdlRenderer::createForWindow(window.get()) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "strokelander: cannot open a window (%s); try --headless\n",
                     SDL_GetError());
        window.reset();
        SDL_Quit();
        return 1;
    }
    // Only once the renderer is there: for a GL renderer SDL puts a new X window under the
    // SDL_Window, and that one has the icon but not the minimum size set on the first.
    SDL_SetWindowMinimumSize(window.get(), minimum.width, minimum.height);
    start.windowMilliseconds = millisecondsSince(openingWindow);
    renderer->setClearColor(kClearColor);
    // Without a sound device the game plays silent; the backend says so in one line.
    if (auto mixer = engine::SdlMixerAudio::open()) engine::AudioEngine::setInstance(std::move(mixer));

    const std::unique_ptr<DesktopHost> host = DesktopHost::forWindow();
    session.start(options, *renderer);
    int exitCode = playInWindow(session, *host, state, window.get(), *renderer, recorder.get(), start);
    state.memory.save();
    if (recorder) recorder->finish(engine::Director::getInstance()->getTotalFrames());
    session.end();
    for (const std::string* failure : {&session.writeError(), recorder ? &recorder->error() : nullptr}) {
        if (!failure || failure->empty()) continue;
        std::fprintf(stderr, "strokelander: %s\n", failure->c_str());
        if (exitCode == 0) exitCode = 1;
    }
    recorder.reset();
    engine::AudioEngine::setInstance(nullptr);
    renderer.reset();
    window.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace runner
