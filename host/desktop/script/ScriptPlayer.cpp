/*
 * Plays a checked list of commands against the running game. advance() carries out commands until
 * one needs time to pass, leaves the number of frames in framesToWait_ and returns; the caller
 * steps those frames and calls it again. Quit, failure and the end of the list are final, since
 * next_ then stands past the last command. loadScript() supplies the list from a file.
 */
#include "ScriptPlayer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameControls.h"
#include "HeapUse.h"
#include "NodeLookup.h"
#include "QuotedText.h"
#include "SceneDump.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"

namespace runner {

using Kind = ScriptCommand::Kind;

ScriptPlayer::ScriptPlayer(std::string scriptName, std::vector<ScriptCommand> commands,
                           GameControls& controls, std::string screenshotDir)
    : scriptName_(std::move(scriptName)),
      commands_(std::move(commands)),
      controls_(controls),
      screenshotDir_(std::move(screenshotDir)) {}

ScriptPlayer::State ScriptPlayer::advance() {
    framesToWait_ = 0;
    while (next_ < commands_.size()) {
        // next_ moves on before the command is carried out, so after a wait the next call resumes
        // with the command that follows.
        const ScriptCommand& command = commands_[next_++];
        if (command.kind == Kind::Quit) {
            next_ = commands_.size();
            return State::Quit;
        }
        if (command.kind == Kind::Wait) {
            // A wait that rounded to no frames does not hand control back.
            if (command.frames == 0) continue;
            framesToWait_ = command.frames;
            return State::Waiting;
        }
        if (std::string problem = carryOut(command); !problem.empty()) {
            // Gives "file:line: problem", the form RunSession uses for mistakes found while
            // loading.
            error_ = scriptName_ + ":" + std::to_string(command.line) + ": " + problem;
            next_ = commands_.size();
            return State::Failed;
        }
        // Asked after each command carried out here, because a tap or key may itself make the game
        // ask to quit; the commands after it are then dropped.
        if (controls_.quitRequested()) {
            next_ = commands_.size();
            return State::Quit;
        }
    }
    return State::Finished;
}

std::string ScriptPlayer::carryOut(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Down: controls_.touchDown(command.point); return "";
        case Kind::Move: controls_.touchMove(command.point); return "";
        case Kind::Up: controls_.touchUp(command.point); return "";
        case Kind::Tap: controls_.tap(command.point); return "";
        case Kind::Key:
            // Press and release arrive within the same frame.
            controls_.key(command.key, true);
            controls_.key(command.key, false);
            return "";
        case Kind::Background:
            // A background command out of turn is an error in the script, not something to ignore.
            return controls_.enterBackground() ? "" : "the game is already in the background";
        case Kind::Foreground:
            return controls_.enterForeground() ? "" : "the game is not in the background";
        case Kind::TapNode: {
            std::string problem;
            // Looked up only now, against the scene running at this moment, so the same path can
            // find another node after a scene change.
            engine::Node* node =
                findNode(engine::Director::getInstance()->getRunningScene(), command.path, problem);
            if (!node) return "tap-node " + runner::quoted(command.text) + ": " + problem;
            controls_.tap(worldCentre(*node));
            return "";
        }
        case Kind::Screenshot: {
            const std::string path =
                (std::filesystem::path(screenshotDir_) / (command.text + ".png")).string();
            return controls_.saveScreenshot(path) ? "" : "cannot write the screenshot " + path;
        }
        case Kind::Dump:
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
                dumpTree(*scene);
                return "";
            }
            return "dump: there is no running scene";
        case Kind::Memory:
            engine::trace::emit("memory " + std::to_string(heapBytesInUse()));
            return "";
        // advance() handles these two before it gets here; they are listed so that the switch
        // names each kind.
        case Kind::Wait:
        case Kind::Quit:
            break;
    }
    return "";
}

ScriptOutcome loadScript(const std::string& path, const std::string& screenshotDir) {
    std::error_code ignored;
    std::ifstream file(path);
    std::ostringstream text;
    // Opening a directory as a stream can succeed on Linux, so the file type is checked as well.
    // The overload with an error code reports trouble as false instead of throwing.
    if (std::filesystem::is_regular_file(path, ignored)) text << file.rdbuf();
    if (!file || !std::filesystem::is_regular_file(path, ignored)) {
        ScriptOutcome unreadable;
        // errorLine stays 0, which tells RunSession to print this message without a line number.
        unreadable.error = "cannot read the script " + path;
        return unreadable;
    }
    ScriptOutcome outcome = parseScript(text.str());
    if (!outcome.ok || !screenshotDir.empty()) return outcome;
    // With no folder given, a screenshot anywhere in the script is refused here, before the game
    // starts, and not when play reaches it. The first one supplies the line number.
    for (const ScriptCommand& command : outcome.commands) {
        if (command.kind == Kind::Screenshot) {
            outcome.ok = false;
            outcome.errorLine = command.line;
            outcome.error = "screenshot needs a folder: run with --screenshots DIR";
            outcome.commands.clear();
            break;
        }
    }
    return outcome;
}

}  // namespace runner
