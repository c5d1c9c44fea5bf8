// The stage tool: proves the stage files, shows how the game loads one, and solves one.
#include <iostream>

#include "StageTool.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // The game's loader explains a broken file in the log; the report says what matters.
    engine::setLogToStandardError(false);
    return stage_tool::run(argc, argv, STROKELANDER_MAPS_FOLDER, std::cout, std::cerr);
}
