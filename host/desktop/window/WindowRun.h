#pragma once
#include "RunnerOptions.h"

namespace runner {

// The game in a window at 60 frames a second, with sound when there is a device. Returns the
// process exit code; without a display it says so in one line and fails.
int runWindowed(const RunnerOptions& options);

}  // namespace runner
