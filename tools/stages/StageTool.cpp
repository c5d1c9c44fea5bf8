/*
 * Carries out the commands of the stages tool. run picks the command from the arguments, and each
 * command builds a shelf from a folder or a file, loads stages through it and writes its results
 * to out. Usage and error messages go to err, so that out can be piped on. The shelf must live as
 * long as stages are loaded from it, since its temporary folder goes with it.
 */
#include "StageTool.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Utils/DataTypeHelper.h"
#include "StageCheck.h"
#include "StageSetRules.h"
#include "StageShelf.h"
#include "StrokeSolver.h"

namespace stage_tool {

namespace {

// A command returns 0 when it did its work, 1 when a stage or the set fails or a stage cannot be
// read or solved, and 2 when the arguments are wrong or the shelf cannot be made.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// The height that dump uses without its option, and solve always.
constexpr int kDefaultVisibleHeight = 480;
constexpr int kMinVisibleHeight = 100;
constexpr int kMaxVisibleHeight = 4000;

const char* const kUsage =
    "usage: stages check [DIR]                       prove the rules for every stage in DIR\n"
    "       stages dump FILE [--visible-height H]    the points as the game loads them\n"
    "       stages solve FILE                        one stroke that clears the stage\n"
    "       stages difficulty DIR                    each stage's chance of a random stroke "
    "failing\n"
    "       stages area                              the map area inside every rule, and the\n"
    "                                                sideways figure's largest box\n";

// The pattern must take exactly four ints; the compiler does not check it here, because it is not
// a literal at the snprintf call.
std::string line(const char* pattern, int a, int b, int c, int d) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Pads to four characters before the percent sign, so 0.05 gives " 5.0%" and lines up with "12.5%"
// in the table.
std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%4.1f%%", 100.0 * share);
    return text;
}

// The shelf, or nullopt after telling err why not.
std::optional<StageShelf> folderShelf(const std::string& mapsFolder, std::ostream& err) {
    std::string problem;
    std::optional<StageShelf> shelf = StageShelf::forFolder(mapsFolder, &problem);
    if (!shelf) err << "stages: " << problem << "\n";
    return shelf;
}

std::optional<StageShelf> fileShelf(const std::string& stageFile, std::ostream& err) {
    std::string problem;
    std::optional<StageShelf> shelf = StageShelf::forFile(stageFile, &problem);
    if (!shelf) err << "stages: " << problem << "\n";
    return shelf;
}

}  // namespace

// Prints a row for each stage with its faults below it, then the summaries, then the faults of the
// set. The result is 0 only when every stage passes and the set has no fault. A folder without
// stage files therefore fails too, through the fault that setFaults reports for an empty list.
int check(const std::string& mapsFolder, std::ostream& out, std::ostream& err) {
    const std::optional<StageShelf> shelf = folderShelf(mapsFolder, err);
    if (!shelf) return kExitUsage;
    std::vector<StageVerdict> verdicts;
    int failing = 0;
    bool anyUnfailable = false;
    out << "stage  points  segments  odd  fails   verdict  title\n";
    for (int stage : shelf->stageNumbers()) {
        StageVerdict verdict = checkStage(shelf->resourceRoot().string(), stage);
        out << line("%5d  %6d  %8d  %3d  ", verdict.stage, verdict.points, verdict.segments,
                    verdict.oddPoints)
            << percent(verdict.difficulty.failChance)
            << (verdict.difficulty.canFail ? "   " : "*  ")
            << (verdict.passes() ? "ok   " : "FAILS")
            << (verdict.title.empty() ? "" : "  " + verdict.title) << "\n";
        for (const std::string& fault : verdict.faults) out << "       " << fault << "\n";
        if (!verdict.passes()) ++failing;
        anyUnfailable = anyUnfailable || !verdict.difficulty.canFail;
        // Moved last, after the row and both counters have read the verdict. The list keeps the
        // increasing order of stageNumbers, which the set rules need.
        verdicts.push_back(std::move(verdict));
    }
    if (anyUnfailable) out << "(* no stroke from a valid start gets stuck)\n";
    for (const std::string& summary : stage_set_rules::difficultySummary(verdicts)) {
        out << summary << "\n";
    }
    for (const std::string& summary : stage_set_rules::fingerSummary(verdicts)) {
        out << summary << "\n";
    }
    const std::vector<std::string> setFaults = stage_set_rules::setFaults(verdicts);
    for (const std::string& fault : setFaults) out << "set: " << fault << "\n";
    if (failing == 0 && setFaults.empty()) {
        out << "all " << verdicts.size() << " stages pass\n";
        return 0;
    }
    out << failing << " of " << verdicts.size() << " stages fail; the set breaks "
        << setFaults.size() << (setFaults.size() == 1 ? " rule\n" : " rules\n");
    return kExitFailed;
}

// Writes one plain line per stage, such as "12 0.25000", without a heading so that scripts can
// read it. Faults in the verdicts are neither shown nor counted, and the result is 0 even if
// stages break rules.
int difficulty(const std::string& mapsFolder, std::ostream& out, std::ostream& err) {
    const std::optional<StageShelf> shelf = folderShelf(mapsFolder, err);
    if (!shelf) return kExitUsage;
    for (int stage : shelf->stageNumbers()) {
        const StageVerdict verdict = checkStage(shelf->resourceRoot().string(), stage);
        char text[64];
        std::snprintf(text, sizeof text, "%d %.5f\n", stage, verdict.difficulty.failChance);
        out << text;
    }
    return 0;
}

// Prints left, right, bottom and top of the map area on the first line, then the word "sideways"
// with the width and height of the box on the second.
int area(std::ostream& out) {
    const stage_rules::MapArea usable = stage_rules::usableMapArea();
    char text[128];
    std::snprintf(text, sizeof text, "%g %g %g %g\n", static_cast<double>(usable.left),
                  static_cast<double>(usable.right), static_cast<double>(usable.bottom),
                  static_cast<double>(usable.top));
    out << text;
    const engine::Size sideways = stage_rules::usableSidewaysBox();
    std::snprintf(text, sizeof text, "sideways %g %g\n", static_cast<double>(sideways.width),
                  static_cast<double>(sideways.height));
    out << text;
    return 0;
}

// The shelf holds the file as stage 1, hence the fixed number in the load. A missing file gives
// the usage code, while a file that is there but cannot be read as a tile map gives the failure
// code.
int dump(const std::string& stageFile, int visibleHeight, std::ostream& out, std::ostream& err) {
    const std::optional<StageShelf> shelf = fileShelf(stageFile, err);
    if (!shelf) return kExitUsage;
    const LoadedStage stage = loadStage(shelf->resourceRoot().string(), 1, visibleHeight);
    if (!stage.fileRead) {
        err << "stages: " << stageFile << " cannot be read as a tile map\n";
        return kExitFailed;
    }
    out << stageFile << " at visible height " << visibleHeight << ": " << stage.points.size()
        << " points\n";
    out << "object  name      x       y  neighbours (number,count)\n";
    for (size_t k = 0; k < stage.points.size(); ++k) {
        const StagePoint& point = stage.points[k];
        // Points and placed positions run in parallel, so one index serves both. The printed
        // object number is k + 1, counted as neighbour numbers are, from 1.
        const engine::Vec2 position = stage.placement.positions[k];
        char head[64];
        // The quotes around the name make stray spaces in it visible.
        std::snprintf(head, sizeof head, "%6zu  %-6s %6s  %6s ", k + 1,
                      ("\"" + point.name + "\"").c_str(), number(position.x).c_str(),
                      number(position.y).c_str());
        out << head;
        for (const NeighbourEntry& entry : point.entries) {
            out << " " << entry.neighbour << "," << entry.count;
        }
        out << "\n";
    }
    return 0;
}

// Prints the points of one clearing stroke in order, separated by spaces. An empty stroke from the
// solver means that there is none.
int solve(const std::string& stageFile, std::ostream& out, std::ostream& err) {
    const std::optional<StageShelf> shelf = fileShelf(stageFile, err);
    if (!shelf) return kExitUsage;
    const LoadedStage stage = loadStage(shelf->resourceRoot().string(), 1, kDefaultVisibleHeight);
    stage_rules::FaultReport faults;
    // Collected for the failure message only: a broken file rule may explain why no stroke exists.
    // When a stroke is found, these faults are not shown.
    stage_rules::fileFaults(stage, faults);
    const std::vector<int> stroke = solveStroke(stage.table());
    if (stroke.empty()) {
        err << "stages: no single stroke clears " << stageFile << "\n";
        for (const std::string& fault : faults.lines()) err << "  " << fault << "\n";
        return kExitFailed;
    }
    // The solver counts points from 0 and the stage files from 1, so the stroke 0, 2, 1 is printed
    // as "1 3 2".
    for (size_t k = 0; k < stroke.size(); ++k) out << (k ? " " : "") << stroke[k] + 1;
    out << "\n";
    return 0;
}

// Each command is accepted only with its exact number of arguments; anything else falls through to
// the usage text at the end. Only check can do without a folder and then takes defaultMapsFolder.
int run(int argc, const char* const* argv, const std::string& defaultMapsFolder,
        std::ostream& out, std::ostream& err) {
    // argv[0] is the program's name and is skipped, so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args[0];
    if (command == "check" && args.size() <= 2) {
        return check(args.size() == 2 ? args[1] : defaultMapsFolder, out, err);
    }
    if (command == "solve" && args.size() == 2) return solve(args[1], out, err);
    if (command == "difficulty" && args.size() == 2) return difficulty(args[1], out, err);
    if (command == "area" && args.size() == 1) return area(out);
    // Two arguments mean the default height and four mean the option with its value. Three, an
    // option without a value, end at the usage text.
    if (command == "dump" && (args.size() == 2 || args.size() == 4)) {
        int height = kDefaultVisibleHeight;
        if (args.size() == 4) {
            if (args[2] != "--visible-height") {
                err << kUsage;
                return kExitUsage;
            }
            height = DataTypeHelper::intFromString(args[3]);
            // Both limits are allowed: 100 and 4000 pass, 99 and 4001 do not. The check comes
            // before dump, so a refused height makes no temporary folder.
            if (height < kMinVisibleHeight || height > kMaxVisibleHeight) {
                err << "stages: the visible height must be a whole number from "
                    << kMinVisibleHeight << " to " << kMaxVisibleHeight << "\n";
                return kExitUsage;
            }
        }
        return dump(args[1], height, out, err);
    }
    err << kUsage;
    return kExitUsage;
}

}  // namespace stage_tool
