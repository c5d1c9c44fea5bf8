#pragma once
// A single sink for "what happened" lines: host bridge calls, audio operations, scene changes,
// store writes and log lines. The desktop runner points it at its trace file (adding the simulated
// time); tests point it at a vector. With no sink installed, emit() does nothing.
#include <functional>
#include <string>

namespace engine::trace {

using Sink = std::function<void(const std::string& line)>;

void setSink(Sink sink);        // an empty Sink removes the current one
bool hasSink();
void emit(const std::string& line);

// Formats a text argument the way trace lines show strings: in double quotes, with " and \ escaped.
std::string quoted(const std::string& text);

}  // namespace engine::trace
