#pragma once
// --record: writes a live session's input as a script that replays it headless, frame for frame.
// Input between two frames is written after a `wait` for the frames stepped since the last line.
#include <memory>
#include <string>

#include "OutputFile.h"
#include "engine/core/Geometry.h"

namespace runner {

class InputRecorder {
public:
    // nullptr and `error` when the file cannot be created. `header` goes in as a comment.
    static std::unique_ptr<InputRecorder> open(const std::string& path, const std::string& header,
                                               std::string& error);
    ~InputRecorder();   // finishes at the last frame seen if finish() was not called
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // `frame`: the director's frame count when the input arrived.
    void touch(const char* phase, engine::Vec2 location, unsigned frame);   // "down", "move", "up"
    void command(const char* text, unsigned frame);                        // "key back", ...
    // Ends the script with the wait up to `frame` (the close of the window) and `quit`.
    void finish(unsigned frame);
    // The first line that did not reach the file, as an error naming it; "" while all did.
    const std::string& error() const { return file_->error(); }

private:
    explicit InputRecorder(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}
    void waitUntil(unsigned frame);
    void line(const std::string& text);
    std::unique_ptr<OutputFile> file_;
    unsigned frame_ = 0;      // the frame up to which waits have been written
    bool finished_ = false;
    bool recording_ = false;   // the header is in: a failure from here on is said at once
};

}  // namespace runner
