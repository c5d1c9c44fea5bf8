#pragma once
// Where the runner finds the game's files. An installed program (PREFIX/bin/strokelander) reads
// what the install put under PREFIX/share, found from the program's own place, so that it runs
// wherever the prefix is and whatever became of the clone it was built from. A program run from
// its build tree (no such folder beside it) reads the repository's resources and the build's font.
#include <string>

namespace runner {

struct GameFolders {
    std::string resources;        // the resource root (every search path below it)
    std::string builtResources;   // the second root: the font the build places
    std::string windowIcon;       // a PNG of the application icon
};

GameFolders gameFolders();

}  // namespace runner
