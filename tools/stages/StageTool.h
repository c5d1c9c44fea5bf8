#pragma once
// The commands of the stage tool. Each writes its report to out, its problems to err, and returns
// the process exit code.
#include <ostream>
#include <string>

namespace stage_tool {

// Proves every rule for every "map_stage<n>.tmx" in the folder, at every phone height, through
// the game's own loader and segment table; one line per stage, then the rules of the whole set.
// 0 when everything passes, 1 when anything fails, 2 when the folder cannot be read.
int check(const std::string& mapsFolder, std::ostream& out, std::ostream& err);

// The points of one stage file as the game loads them on a phone of the given visible height:
// number in file order, name, board position and neighbour entries.
int dump(const std::string& stageFile, int visibleHeight, std::ostream& out, std::ostream& err);

// One stroke that clears the stage, as point numbers from start to end.
int solve(const std::string& stageFile, std::ostream& out, std::ostream& err);

// For the stage generator: one line "<stage> <fail chance>" per stage in the folder, the share of
// random strokes that get stuck (StageDifficulty.h), whatever rules the stage breaks.
int difficulty(const std::string& mapsFolder, std::ostream& out, std::ostream& err);

// For the stage generator: "<left> <right> <bottom> <top>", the box of the map (design points as
// the tile-map reader gives them, y up) where a point keeps inside the edges and below the band
// at every visible height.
int area(std::ostream& out);

// The command line: check [DIR], dump FILE [--visible-height H], solve FILE, difficulty DIR, area.
int run(int argc, const char* const* argv, const std::string& defaultMapsFolder,
        std::ostream& out, std::ostream& err);

}  // namespace stage_tool
