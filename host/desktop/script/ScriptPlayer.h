#pragma once
// Carries out a script's commands on the running game, a stretch at a time: everything up to the
// next wait, which the loop (headless or windowed) then turns into frames.
#include <string>
#include <vector>

#include "Script.h"

namespace runner {

class GameControls;

class ScriptPlayer {
public:
    ScriptPlayer(std::string scriptName, std::vector<ScriptCommand> commands,
                 GameControls& controls, std::string screenshotDir);

    enum class State { Waiting, Finished, Quit, Failed };
    // Runs commands until a wait (framesToWait() then tells how long), the end of the script, a
    // `quit`, or a failure (error() tells what, as "FILE:LINE: message").
    State advance();
    int framesToWait() const { return framesToWait_; }
    const std::string& error() const { return error_; }

private:
    // "" or what went wrong.
    std::string carryOut(const ScriptCommand& command);

    std::string scriptName_;
    std::vector<ScriptCommand> commands_;
    GameControls& controls_;
    std::string screenshotDir_;
    size_t next_ = 0;
    int framesToWait_ = 0;
    std::string error_;
};

// Reads and checks a script file; `screenshotDir` is where its screenshots would go ("" when the
// run has none, which makes any `screenshot` line an error).
ScriptOutcome loadScript(const std::string& path, const std::string& screenshotDir);

}  // namespace runner
