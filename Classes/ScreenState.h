#pragma once
// Where the player is, kept over a relaunch of the game in another layout: a host whose screen
// turns (a browser on a phone) starts the game again, since the design resolution is chosen at the
// launch, and brings the player back to the same screen in the new layout. The title comes back as
// the launch shows it, with the help over it when it was open; the stage select at its page; a stage with its stroke, begun or not, paused
// or not (a stroke that completed the figure finishes again); the result of a stage without
// counting the play a second time, its animation at its last frame.
#include <vector>

#include "GameMode.h"

class ScreenState {
public:
    // What the running scene shows, or, while a fade is under way, the scene it leads to.
    static ScreenState capture();
    // Right after a launch, before its first frame is drawn: the captured screen in place of the
    // title, without a fade.
    void restore() const;

private:
    enum class Screen { Title, StageSelect, Game, Result };
    Screen screen_ = Screen::Title;
    GameMode mode_ = GameModeNormal;
    int stage_ = 0;            // the game's, or the result's score (its stage)
    int page_ = 0;             // the stage select's
    bool started_ = false;     // the game's first tap was made
    bool paused_ = false;
    bool helpShown_ = false;   // over the title
    std::vector<int> stroke_;  // the points the game's stroke went through, first the one it began at
};
