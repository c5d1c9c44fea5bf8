#pragma once
// Finding the log lines that bad input must leave in the trace.
#include <algorithm>
#include <string>
#include <vector>

namespace engine_test {

// Whether a "log TAG MESSAGE" line containing `fragment` is in the trace.
inline bool hasLogLine(const std::vector<std::string>& trace, const std::string& fragment) {
    return std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
        return line.rfind("log ", 0) == 0 && line.find(fragment) != std::string::npos;
    });
}

inline size_t logLineCount(const std::vector<std::string>& trace) {
    return static_cast<size_t>(std::count_if(trace.begin(), trace.end(), [](const std::string& line) {
        return line.rfind("log ", 0) == 0;
    }));
}

}  // namespace engine_test
