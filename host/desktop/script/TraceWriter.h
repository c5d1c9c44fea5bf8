#pragma once
// Writes the engine's trace lines into a file, each after the simulated time ("%.3f ") at which it
// happened. Every line reaches the file at once, so a run that dies still leaves its trace.
#include <memory>
#include <string>

#include "OutputFile.h"

namespace runner {

class TraceWriter {
public:
    // Creates the file and becomes the engine's trace sink; nullptr and `error` when it cannot.
    static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error);
    ~TraceWriter();   // stops being the sink, closes the file
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // The first line that did not reach the file, as an error naming it; "" while all did.
    const std::string& error() const { return file_->error(); }

private:
    explicit TraceWriter(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}
    void write(const std::string& line);
    std::unique_ptr<OutputFile> file_;
};

}  // namespace runner
