#pragma once
// Room in a buffer kept from frame to frame for `wanted` values. Grown, it at least doubles: a
// buffer that grows a little at a time (a particle effect filling up, a node gaining segments one
// by one) allocates a few times in all, not in every frame that it reaches a new size. It never
// shrinks.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
void makeRoom(std::vector<T>& values, size_t wanted) {
    if (wanted > values.capacity()) values.reserve(std::max(wanted, 2 * values.capacity()));
}

}  // namespace engine
