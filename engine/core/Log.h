#pragma once
// The system log. Every line goes to standard error on the desktop and to the trace (see Trace.h)
// as "log TAG MESSAGE".
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Shorthands used by the engine itself for bad input and other surprises.
#define ENGINE_LOG_DEBUG(tag, ...) ::engine::logPrint(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define ENGINE_LOG_WARN(tag, ...) ::engine::logPrint(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define ENGINE_LOG_ERROR(tag, ...) ::engine::logPrint(::engine::LogPriority::Error, tag, __VA_ARGS__)

// Standard error output can be silenced (the headless runner and tests keep stderr quiet);
// the trace still receives every line.
void setLogToStandardError(bool enabled);
// Lines below this priority reach only the trace (a player's console shows warnings and errors,
// a developer's everything). Verbose, the least, by default.
void setLeastConsolePriority(LogPriority least);

}  // namespace engine
