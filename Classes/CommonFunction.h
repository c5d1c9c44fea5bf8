#pragma once
// Small helpers shared by the screens.
#include <cstdint>

class CommonFunction {
public:
    CommonFunction() = delete;

    // Local midnight at the start of 9 September 2013 (the release), in seconds since the epoch;
    // the system's local-time conversion decides on daylight saving.
    static int32_t getEntryReleaseDate();
};
