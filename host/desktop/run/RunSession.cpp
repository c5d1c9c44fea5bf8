/*
 * Sets up and takes down what a run needs, in the order prepare(), start(), end(). prepare()
 * checks all inputs before the game exists, start() launches it and builds the script player on
 * top of the controls, and end() undoes this in reverse while collecting the first write error.
 */
#include "RunSession.h"

#include <filesystem>

#include "GameLaunch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SdlRenderer.h"

namespace runner {

bool RunSession::prepare(const RunnerOptions& options, std::string& error) {
    if (!options.scriptFile.empty()) {
        // The script comes first, so a mistake in it ends the run before a folder is made or the
        // trace is opened.
        loaded_ = loadScript(options.scriptFile, options.screenshotDir);
        if (!loaded_.ok) {
            error = loaded_.errorLine > 0
                        ? options.scriptFile + ":" + std::to_string(loaded_.errorLine) + ": " +
                              loaded_.error
                        : loaded_.error;
            return false;
        }
        scriptName_ = options.scriptFile;
    }
    if (!options.screenshotDir.empty()) {
        std::error_code failure;
        // A folder that already exists is not a failure.
        std::filesystem::create_directories(options.screenshotDir, failure);
        if (failure) {
            error = "cannot make the screenshot folder " + options.screenshotDir + ": " +
                    failure.message();
            return false;
        }
    }
    if (!options.traceFile.empty()) {
        trace_ = TraceWriter::open(options.traceFile, error);
        if (!trace_) return false;
    }
    return true;
}

void RunSession::start(const RunnerOptions& options, engine::SdlRenderer& renderer) {
    controls_.emplace(renderer);
    launchGame(launcher_, options, &renderer);
    if (!options.scriptFile.empty()) {
        // The commands are moved out of loaded_, so a second start() would have none to play. The
        // player keeps a reference to *controls_, which is why end() drops the player first.
        script_.emplace(scriptName_, std::move(loaded_.commands), *controls_,
                        options.screenshotDir);
    }
}

void RunSession::end() {
    script_.reset();
    // The trace's error takes precedence over the store's. On a repeated end() both trace_ and
    // controls_ are empty, so the error found first stays.
    if (trace_ && writeError_.empty()) writeError_ = trace_->error();
    if (controls_ && writeError_.empty()) {   // the game was launched: the store was in use
        const std::string& store = engine::KeyValueStore::getInstance()->writeError();
        if (!store.empty()) writeError_ = "the store: " + store;
    }
    // The trace ends with the run: lines from the teardown would carry a clock already reset.
    trace_.reset();
    launcher_.shutDown();
    controls_.reset();
}

}  // namespace runner
