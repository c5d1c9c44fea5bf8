#pragma once
// The bytes the process holds on its heap right now: the sanitizer's own count in the sanitizer
// build, the C library's otherwise. For the `memory` script command (the soak reads it).
#include <cstddef>

namespace runner {

size_t heapBytesInUse();

}  // namespace runner
