#pragma once
// Starting the game for a run of the desktop runner, and taking it down again at its end.
#include <string>

#include "GameLauncher.h"
#include "RunnerOptions.h"

namespace engine {
class Renderer;
}

namespace runner {

// What is wrong with the resource folder the run would play from (--resources, or the
// repository's): it does not exist, or lacks a folder the game searches; "" when it is fine.
std::string resourceRootError(const RunnerOptions& options);

// Starts decoding the title's images before the launch (GameLauncher::preloadFirstScreen).
void preloadFirstScreen(const RunnerOptions& options);

// Launches the game with the run's frame, resources and store, drawing into `renderer`; with
// --stage, replaces the title by that stage's game scene.
void launchGame(GameLauncher& launcher, const RunnerOptions& options, engine::Renderer* renderer);

}  // namespace runner
