#pragma once
// Writes the engine's trace lines into a file, each after the simulated time ("%.3f ") at which it
// happened. Every line reaches the file at once, so a run that dies still leaves its trace.
#include <cstdio>
#include <memory>
#include <string>

namespace runner {

class TraceWriter {
public:
    // Creates the file and becomes the engine's trace sink; nullptr and `error` when it cannot.
    static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error);
    ~TraceWriter();   // stops being the sink, closes the file
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

private:
    explicit TraceWriter(std::FILE* file) : file_(file) {}
    void write(const std::string& line);
    std::FILE* file_;
};

}  // namespace runner
