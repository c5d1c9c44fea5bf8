// The desktop runner: the game in a window, or headless on a simulated clock driven by a script.
#include <cstdio>
#include <string>
#include <vector>

#include "Autoplayer.h"
#include "GameLaunch.h"
#include "HeadlessRun.h"
#include "RunnerOptions.h"
#include "Tour.h"
#include "WindowRun.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const runner::OptionsOutcome parsed = runner::parseOptions(arguments);
    if (!parsed.ok) {
        std::fprintf(stderr, "strokelander: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.helpRequested) {
        std::fputs(runner::usageText(argc > 0 ? argv[0] : "").c_str(), stdout);
        return 0;
    }
    if (parsed.options.versionRequested) {
        std::fputs(runner::versionText().c_str(), stdout);
        return 0;
    }
    // A player's console shows what went wrong, not what the game tells its developers.
    engine::setLeastConsolePriority(parsed.options.verbose ? engine::LogPriority::Verbose
                                                           : engine::LogPriority::Info);
    if (const std::string error = runner::resourceRootError(parsed.options); !error.empty()) {
        std::fprintf(stderr, "strokelander: %s\n", error.c_str());
        return 1;
    }
    if (parsed.options.autoplay) return runner::runAutoplay(parsed.options);
    if (!parsed.options.tourDir.empty()) return runner::runTour(parsed.options);
    return parsed.options.headless ? runner::runHeadless(parsed.options)
                                   : runner::runWindowed(parsed.options);
}
