/*
 * Connects the engine's trace to a file for as long as the writer lives.
 */
#include "TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Trace.h"

namespace runner {

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the trace " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<TraceWriter> writer(new TraceWriter(file));
    // The sink keeps a plain pointer, which stays valid when the unique_ptr is moved to the
    // caller.
    TraceWriter* target = writer.get();
    engine::trace::setSink([target](const std::string& line) { target->write(line); });
    return writer;
}

TraceWriter::~TraceWriter() {
    // The sink goes first: a line traced after the fclose would be written to a closed file.
    engine::trace::setSink(nullptr);
    std::fclose(file_);
}

void TraceWriter::write(const std::string& line) {
    std::fprintf(file_, "%.3f %s\n", engine::Director::getInstance()->getTotalTime(), line.c_str());
    std::fflush(file_);
}

}  // namespace runner
