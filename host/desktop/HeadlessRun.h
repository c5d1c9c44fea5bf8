#pragma once
#include "RunnerOptions.h"

namespace runner {

// No window and no sound device: the game draws into an off-screen surface and time passes only
// by the script's waits. Returns the process exit code.
int runHeadless(const RunnerOptions& options);

}  // namespace runner
