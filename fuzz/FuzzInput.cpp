/*
 * Turns off the engine's standard-error log before the first input runs.
 */
#include "FuzzInput.h"

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStandardError(false);
    return 0;
}
