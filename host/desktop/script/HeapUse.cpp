#include "HeapUse.h"

#include <malloc.h>

// Present only when the sanitizers' allocator is linked in; it then owns the heap and malloc's
// own statistics see nothing.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace runner {

size_t heapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace runner
