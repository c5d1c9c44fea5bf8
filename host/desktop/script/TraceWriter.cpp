/*
 * Routes the engine's trace lines into a file. open() creates the file first and registers the
 * sink only if that worked; each line then arrives at write(), which stamps it with the director's
 * time.
 */
#include "TraceWriter.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Trace.h"

namespace runner {

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error) {
    std::unique_ptr<OutputFile> file = OutputFile::create(path, "the trace", error);
    if (!file) return nullptr;
    std::unique_ptr<TraceWriter> writer(new TraceWriter(std::move(file)));
    TraceWriter* target = writer.get();
    engine::trace::setSink([target](const std::string& line) { target->write(line); });
    return writer;
}

// The sink holds a bare pointer to this object, so it is removed before file_ is destroyed.
TraceWriter::~TraceWriter() { engine::trace::setSink(nullptr); }

void TraceWriter::write(const std::string& line) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", engine::Director::getInstance()->getTotalTime());
    file_->write(time + line + "\n");
}

}  // namespace runner
