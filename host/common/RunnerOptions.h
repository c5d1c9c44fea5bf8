#pragma once
// The runner's command line. Every option is checked here, before anything starts, so that a typo
// ends the run with a clear message instead of playing something other than what was asked.
#include <string>
#include <vector>

namespace runner {

struct RunnerOptions {
    bool headless = false;
    std::string scriptFile;      // commands to play; headless without one plays nothing
    std::string traceFile;       // "" writes no trace
    std::string storeFile;       // "" uses the user's data directory
    std::string resourceRoot;    // "" uses the repository's resources/
    std::string screenshotDir;   // where `screenshot NAME` writes NAME.png
    std::string recordFile;      // windowed: the live input, written as a script
    int frameWidth = 540;        // pixels; landscape when width >= height
    int frameHeight = 960;
    int stage = 0;               // > 0: open the game at this stage after the launch
    bool autoplay = false;       // headless: play the whole game through touches
    std::string tourDir;         // headless: screenshots of every screen into this folder
    bool verbose = false;        // the debug lines on the console too
    bool helpRequested = false;
    bool versionRequested = false;
    // Not an option: the browser's page, whose shared sounds and sheets arrive after the first frame.
    bool sharedAssetsLater = false;
};

struct OptionsOutcome {
    bool ok = false;
    RunnerOptions options;
    std::string error;           // when !ok: one line saying what is wrong
};

// `arguments` excludes the program name.
OptionsOutcome parseOptions(const std::vector<std::string>& arguments);
// The options and the keys. `programPath` as the program was started (argv[0]): its file name is
// shown, not the folder it was started from.
std::string usageText(const std::string& programPath);
// "strokelander VERSION".
std::string versionText();

}  // namespace runner
