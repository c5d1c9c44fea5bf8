/*
 * Plays the game without a window by handing runHeadless a function that drives a simulated
 * player.
 */
#include "Autoplayer.h"
#include "HeadlessRun.h"
#include "HeadlessTouchScreen.h"
#include "RunnerOptions.h"
#include "SimulatedPlayer.h"

namespace runner {

int runAutoplay(const RunnerOptions& options) {
    // Capturing `options` by reference is enough, because runHeadless calls the function before it
    // returns.
    return runHeadless(options, [&options](GameControls& controls, engine::SdlRenderer& renderer) {
        HeadlessTouchScreen screen(controls, renderer, false);
        SimulatedPlayer player(screen);
        return playAutomatically(player, options.screenshotDir);
    });
}

}  // namespace runner
