#pragma once
// `--autoplay`: plays the whole game headless as a person would, through the game's own touch
// listeners and menus: start on the title, stage 1 in the stage select, then every stage traced
// along the solver's stroke and the next-stage button of each result screen, up to the game-clear
// screen of the last stage, and back to the title. Every touch of a button and every stroke goes
// into the trace as it is made ("player tap 85 170.7 the start button", "player stroke 1 (40,120)
// 2 (160,400) ..."), and each cleared stage and result screen leaves an "autoplay ..." line:
//   autoplay stage 7 cleared: 9 segments traced
//   autoplay result 7: animation ended on ending_effect_stageclear_12.png, next-stage button
//   autoplay result 100: animation ended on ending_effect_gameclear_13.png, no next-stage button
//   autoplay done: stages 1 to 100 cleared, back on the title
// With --screenshots, each result screen is saved as result_NNN.png.
#include <string>

namespace runner {

struct RunnerOptions;
class SimulatedPlayer;

// Launches the game headless (with the options' store, trace, size and resources) and plays it
// (AutoplayRun.cpp). Returns the exit code: 0 when the whole game was played, 1 (with the reason
// on standard error and in the trace) at the first thing that went otherwise.
int runAutoplay(const RunnerOptions& options);

// The play itself, from the title of a launched game, for any touch screen (the web page has its
// own). An empty `screenshotDir` takes no screenshots. Returns the exit code as above.
int playAutomatically(SimulatedPlayer& player, const std::string& screenshotDir);

}  // namespace runner
