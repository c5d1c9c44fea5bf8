#pragma once
// What a headless and a windowed run share: the trace, the script, the screenshot folder, and the
// game launched on a renderer. A session is set up once, before the first frame.
#include <memory>
#include <optional>
#include <string>

#include "GameControls.h"
#include "GameLauncher.h"
#include "engine/core/Color.h"
#include "RunnerOptions.h"
#include "ScriptPlayer.h"
#include "TraceWriter.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

// The background colour of the game's screens: window edges that no node covers blend with them.
constexpr engine::Color4B kClearColor{246, 241, 232, 255};

class RunSession {
public:
    RunSession() = default;
    ~RunSession() { end(); }
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Opens the trace, reads the script and makes the screenshot folder; `error` says why not.
    bool prepare(const RunnerOptions& options, std::string& error);
    // Launches the game drawing into `renderer`, which must outlive the session's end().
    void start(const RunnerOptions& options, engine::SdlRenderer& renderer);
    void end();   // takes the game down; safe to call more than once
    // Why a file of the run (the trace, the store) is not whole: the first write that failed, as
    // an error naming the file; "" when every write reached its file. Known after end().
    const std::string& writeError() const { return writeError_; }

    GameControls& controls() { return *controls_; }
    ScriptPlayer* script() { return script_ ? &*script_ : nullptr; }

private:
    std::unique_ptr<TraceWriter> trace_;
    ScriptOutcome loaded_;
    std::string scriptName_;
    std::optional<GameControls> controls_;
    std::optional<ScriptPlayer> script_;
    GameLauncher launcher_;
    std::string writeError_;
};

}  // namespace runner
