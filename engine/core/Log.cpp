#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {

namespace {

bool g_logToStandardError = true;
LogPriority g_leastConsolePriority = LogPriority::Verbose;

// The last line written to standard error. A screen that logs the same line twice in a row (the
// title's "loaded", on entering and at the end of its transition) shows it once on the console; the
// trace keeps both.
std::string& lastConsoleLine() {
    static std::string line;
    return line;
}

char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
    }
    return 'D';
}

// The trace is one line per event: a message with line breaks keeps them as visible escapes.
std::string singleLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string message;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    const std::string safeTag = tag ? tag : "";
    if (g_logToStandardError && priority >= g_leastConsolePriority) {
        std::string line = std::string(1, priorityLetter(priority)) + "/" + safeTag + ": " + message;
        if (line != lastConsoleLine()) {
            std::fprintf(stderr, "%s\n", line.c_str());
            lastConsoleLine() = std::move(line);
        }
    }
    trace::emit("log " + safeTag + " " + singleLine(message));
}

void setLogToStandardError(bool enabled) { g_logToStandardError = enabled; }

void setLeastConsolePriority(LogPriority least) { g_leastConsolePriority = least; }

}  // namespace engine
