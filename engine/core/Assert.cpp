/*
 * Handles a failed ENGINE_ASSERT: it prints and aborts where assertionsAbort() is true, and
 * otherwise logs and returns to the caller.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

bool assertionsAbort() {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    // Either condition is enough, so an address-sanitizer build aborts even with NDEBUG defined.
    return true;
#else
    return false;
#endif
}

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    if (assertionsAbort()) {
        std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
        std::fflush(stderr);
        std::abort();
    }
    ENGINE_LOG_ERROR("Assert", "%s:%d: %s (%s)", file, line, condition, message);
}

}  // namespace engine
