#include "engine/core/Trace.h"

namespace engine::trace {

namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void setSink(Sink sink) { currentSink() = std::move(sink); }

bool hasSink() { return static_cast<bool>(currentSink()); }

void emit(const std::string& line) {
    // A copy, so that a sink replacing itself while it writes stays alive until it returns.
    Sink sink = currentSink();
    if (sink) {
        sink(line);
    }
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += ch;
        }
    }
    out += '"';
    return out;
}

}  // namespace engine::trace
