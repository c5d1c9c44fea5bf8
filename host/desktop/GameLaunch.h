#pragma once
// Starting the game for a run of the desktop runner, and taking it down again at its end.
#include "GameLauncher.h"
#include "RunnerOptions.h"

namespace engine {
class Renderer;
}

namespace runner {

// Launches the game with the run's frame, resources and store, drawing into `renderer`; with
// --stage, replaces the title by that stage's game scene.
void launchGame(GameLauncher& launcher, const RunnerOptions& options, engine::Renderer* renderer);

}  // namespace runner
