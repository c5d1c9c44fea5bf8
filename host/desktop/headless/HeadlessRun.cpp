#include "HeadlessRun.h"

#include <cstdio>

#include "DesktopHost.h"
#include "FrameDriver.h"
#include "RunSession.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SdlRenderer.h"

namespace runner {

int runHeadless(const RunnerOptions& options, const HeadlessPlay& play) {
    // The trace receives every log line; standard error stays for the runner's own messages.
    engine::setLogToStandardError(false);
    RunSession session;
    std::string error;
    if (!session.prepare(options, error)) {
        std::fprintf(stderr, "strokelander: %s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::SdlRenderer::createOffscreen(options.frameWidth, options.frameHeight);
    if (!renderer) {
        std::fprintf(stderr, "strokelander: cannot make the off-screen surface\n");
        return 1;
    }
    renderer->setClearColor(kClearColor);
    // The quit prompt's Quit ends the run where it stands, as closing the window does.
    HostServices services;
    services.quit = [&session] { session.controls().requestQuit(); };
    const DesktopHost host(std::move(services));
    session.start(options, *renderer);
    // The store's log goes to the trace only; a file it repaired or found empty is said here too.
    if (const std::string& notice = engine::KeyValueStore::getInstance()->loadNotice(); !notice.empty()) {
        std::fprintf(stderr, "strokelander: the store: %s\n", notice.c_str());
    }

    int exitCode = play ? play(session.controls(), *renderer) : 0;
    engine::Director* director = engine::Director::getInstance();
    while (ScriptPlayer* script = session.script()) {
        const ScriptPlayer::State state = script->advance();
        if (state == ScriptPlayer::State::Failed) {
            std::fprintf(stderr, "strokelander: %s\n", script->error().c_str());
            exitCode = 1;
        }
        if (state != ScriptPlayer::State::Waiting) break;
        // While the game is in the background its frame loop is stopped: the wait passes with
        // nothing stepped and the clock stays where it was.
        for (int frame = 0; frame < script->framesToWait() && director->isAnimating(); ++frame) {
            stepFrame(*renderer);
        }
    }
    session.end();
    if (!session.writeError().empty()) {
        std::fprintf(stderr, "strokelander: %s\n", session.writeError().c_str());
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace runner
