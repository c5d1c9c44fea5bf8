#include "InputRecorder.h"

#include <cstdio>

#include "FrameRate.h"

namespace runner {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path,
                                                   const std::string& header, std::string& error) {
    std::unique_ptr<OutputFile> file = OutputFile::create(path, "the recording", error);
    if (!file) return nullptr;
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(std::move(file)));
    recorder->line("# " + header);
    // A file that takes not even its first line (/dev/full) stops the run before the window opens.
    if (!recorder->error().empty()) {
        error = recorder->error();
        recorder->finished_ = true;
        return nullptr;
    }
    recorder->recording_ = true;
    return recorder;
}

void InputRecorder::line(const std::string& text) {
    const bool wasWritten = file_->error().empty();
    file_->write(text + "\n");
    // Said when it happens, not only when the window closes: the player is still recording.
    if (recording_ && wasWritten && !file_->error().empty()) {
        std::fprintf(stderr, "strokelander: %s; the rest of this session is not recorded\n",
                     file_->error().c_str());
    }
}

InputRecorder::~InputRecorder() {
    if (!finished_) finish(frame_);
}

void InputRecorder::finish(unsigned frame) {
    waitUntil(frame);
    line("quit");
    finished_ = true;
}

void InputRecorder::waitUntil(unsigned frame) {
    if (frame > frame_) {
        // Enough digits that the replay rounds back to exactly this many frames.
        char wait[48];
        std::snprintf(wait, sizeof wait, "wait %.4f", (frame - frame_) / double(kFramesPerSecond));
        line(wait);
        frame_ = frame;
    }
}

void InputRecorder::touch(const char* phase, engine::Vec2 location, unsigned frame) {
    waitUntil(frame);
    char text[96];
    std::snprintf(text, sizeof text, "%s %.3f %.3f", phase, location.x, location.y);
    line(text);
}

void InputRecorder::command(const char* text, unsigned frame) {
    waitUntil(frame);
    line(text);
}

}  // namespace runner
