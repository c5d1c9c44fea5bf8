#pragma once
// The stages of the game are numbered from 1 to kLast; a stage number is also the score of the
// play that clears it, and clearing the last stage ends the game.
struct StageNumbers {
    static constexpr int kFirst = 1;
    static constexpr int kLast = 100;
    // What a score is counted in, on the screens and in a shared post: "12stages".
    static constexpr const char* kScoreUnit = "stages";
};
