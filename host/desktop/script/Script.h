#pragma once
// The runner's script: one command a line, `#` starts a comment. The whole file is read and checked
// before the game starts, so that a mistake on line 40 does not surface after a long replay.
//
//   wait SECONDS        advance the clock in frames of 1/60 s
//   down X Y / move X Y / up X Y    one touch, in design points (origin bottom-left)
//   tap X Y             down and up at the same place, with no frame between them
//   tap-node PATH       tap the centre of a node: tags from the running scene separated by '/',
//                       `#K` for the K-th child in draw order (`#0` is the first)
//   key NAME            a key pressed and released: back (Escape), enter, space, backspace, p, r, u
//   background / foreground         the application leaves / comes back
//   screenshot NAME     NAME.png in the screenshot folder
//   dump                the running scene's tree into the trace
//   memory              the heap's bytes in use into the trace ("memory 12345678")
//   quit                end the run here
#include <string>
#include <vector>

#include "FrameRate.h"
#include "NodeLookup.h"
#include "engine/core/Geometry.h"
#include "engine/event/Touch.h"

namespace runner {

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, TapNode, Key, Background, Foreground,
                      Screenshot, Dump, Memory, Quit };
    Kind kind = Kind::Quit;
    int line = 0;                   // 1-based line in the script file
    int frames = 0;                 // Wait
    engine::Vec2 point;             // Down, Move, Up, Tap
    engine::KeyCode key = engine::KeyCode::NONE;   // Key
    std::vector<PathStep> path;     // TapNode
    std::string text;               // TapNode: the path as written; Screenshot: the name
};

// The script's name of a key and the key it names; "" and NONE for a key scripts do not name.
std::string scriptKeyName(engine::KeyCode key);
engine::KeyCode scriptKey(const std::string& name);

struct ScriptOutcome {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
};

ScriptOutcome parseScript(const std::string& text);

// The longest single wait: enough for any replay, short enough that a typo cannot hang a run.
constexpr double kMaxWaitSeconds = 3600;
// The farthest a touch may be from the origin, in design points: well beyond the largest window
// (8192 pixels at content scale 2), so that no typo or overflow becomes an infinite touch.
constexpr double kMaxCoordinate = 100000;

}  // namespace runner
