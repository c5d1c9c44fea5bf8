#pragma once
#include <functional>

#include "RunnerOptions.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

class GameControls;

// Plays the launched game in place of a script (the automatic player, the tour); returns the exit
// code.
using HeadlessPlay = std::function<int(GameControls& controls, engine::SdlRenderer& renderer)>;

// No window and no sound device: the game draws into an off-screen surface and time passes only
// by the script's waits, or as `play` lets it. Returns the process exit code.
int runHeadless(const RunnerOptions& options, const HeadlessPlay& play = {});

}  // namespace runner
