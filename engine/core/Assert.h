#pragma once
// Checks for programmer errors: a call that breaks the engine's own contract (a null where an object
// is required, a scene switch the director did not ask for, a reference count gone wrong). Bad input
// files are not programmer errors: they keep their log lines and safe defaults.
//
// A failed check aborts with its file and line in debug and sanitizer builds, so that the tests and
// the developer stop at the fault. In release it writes one log line ("Assert" tag) and the caller
// takes its safe path. The macro yields the condition, which is how that path is written:
//
//     if (!ENGINE_ASSERT(child, "addChild needs a child")) return;

namespace engine {

// Whether a failed check aborts the process in this build.
bool assertionsAbort();

[[gnu::cold]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifdef __FILE_NAME__
#define ENGINE_ASSERT_FILE __FILE_NAME__
#else
#define ENGINE_ASSERT_FILE __FILE__
#endif

#define ENGINE_ASSERT(condition, message)                                                      \
    (static_cast<bool>(condition) ||                                                           \
     (::engine::assertionFailed(#condition, message, ENGINE_ASSERT_FILE, __LINE__), false))
