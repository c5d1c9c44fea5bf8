/*
 * Writes live input as a script. Each event first brings the script's clock up to its frame
 * through waitUntil, then adds its own line; `frame_` remembers the frame reached so far.
 */
#include "InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "FrameRate.h"

namespace runner {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path,
                                                   const std::string& header, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::fprintf(file, "# %s\n", header.c_str());
    std::fflush(file);
    return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

InputRecorder::~InputRecorder() {
    // A recording that was not finished still ends in "quit", with no further wait, since `frame_`
    // is already reached.
    if (!finished_) finish(frame_);
    std::fclose(file_);
}

void InputRecorder::finish(unsigned frame) {
    waitUntil(frame);
    std::fprintf(file_, "quit\n");
    std::fflush(file_);
    finished_ = true;
}

// Writes only the gap since the last wait: events at frames 100 and 130 are 30 frames apart, and a
// second event at 130 adds no wait.
void InputRecorder::waitUntil(unsigned frame) {
    if (frame > frame_) {
        // Enough digits that the replay rounds back to exactly this many frames.
        std::fprintf(file_, "wait %.4f\n", (frame - frame_) / double(kFramesPerSecond));
        frame_ = frame;
    }
}

void InputRecorder::touch(const char* phase, engine::Vec2 location, unsigned frame) {
    waitUntil(frame);
    std::fprintf(file_, "%s %.3f %.3f\n", phase, location.x, location.y);
    std::fflush(file_);
}

void InputRecorder::command(const char* line, unsigned frame) {
    waitUntil(frame);
    std::fprintf(file_, "%s\n", line);
    std::fflush(file_);
}

}  // namespace runner
