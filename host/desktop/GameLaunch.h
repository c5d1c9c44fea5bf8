#pragma once
// Starting the game the way the Android glue does, and taking it down again at the end of a run.
#include "RunnerOptions.h"

namespace engine {
class Renderer;
}

namespace runner {

// Sets the resource root and the store file, makes the "Quorin Game" render view of the frame
// size, hands it and `renderer` to the director, calls the game's native-initialisation hook and
// the application's launch; with --stage, replaces the title by that stage's game scene.
void launchGame(const RunnerOptions& options, engine::Renderer* renderer);

// Tears the director down and frees the application object, so that the run ends with nothing left
// behind; `renderer` may be destroyed after this.
void shutDownGame();

}  // namespace runner
