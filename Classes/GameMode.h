#pragma once
#include <cstdint>

// The mode of a play. It only selects which set of best points a cleared stage goes into; every
// screen that starts a game uses GameModeNormal.
enum GameMode : int32_t {
    GameModeNormal = 0,
    GameModePremium = 1,
};
