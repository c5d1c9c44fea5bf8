/*
 * Turns the argument list into a RunnerOptions or one error line, and builds the usage and version
 * texts. parseOptions walks the arguments once from left to right and writes through tables that
 * map an option's name to its field, with --size and --stage parsed as numbers apart. The first
 * bad argument ends the walk; only a list that passes it reaches combinationError, so the order in
 * which options are given does not matter there. `ok` is set at the very end, so an early return
 * leaves it false.
 */
#include "RunnerOptions.h"

#include <charconv>
#include <map>

#include "QuotedText.h"
#include "Utils/StageNumbers.h"

namespace runner {

namespace {

// Both bounds are inclusive and hold for either side; the --size error prints these same
// constants.
constexpr int kMinFrameSide = 16;
constexpr int kMaxFrameSide = 8192;

// Succeeds only when the number fills the text to its last character: "12" gives 12, "12a" stops
// early, and " 12" or "+12" does not start at all. A minus sign is accepted, so the callers check
// the range themselves. A number too large for int is an error too.
bool parseWholeNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and is refused. A refused text may already have changed `width` or `height`, so they
// count only when this returns true.
bool parseFrameSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    return parseWholeNumber(text.substr(0, cross), width) &&
           parseWholeNumber(text.substr(cross + 1), height) && width >= kMinFrameSide &&
           height >= kMinFrameSide && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

// Checks that hold between options rather than within one.
std::string combinationError(const RunnerOptions& options) {
    // --autoplay and --tour need --headless, so --record beside either of them is refused too:
    // here, or by their own --headless check below.
    if (options.headless && !options.recordFile.empty()) {
        return "--record records a live session in a window; it cannot be used with --headless";
    }
    if (!options.recordFile.empty() && !options.scriptFile.empty()) {
        return "--record and --script cannot be used together";
    }
    if (options.autoplay || !options.tourDir.empty()) {
        // With both modes given this names --autoplay, and their conflict is reported only once
        // --headless is there.
        const std::string mode = options.autoplay ? "--autoplay" : "--tour";
        if (!options.headless) return mode + " plays on its own: it needs --headless";
        if (options.autoplay && !options.tourDir.empty()) {
            return "--autoplay and --tour cannot be used together";
        }
        // Stage 0 means that --stage was not given, since parseOptions refuses numbers below 1.
        if (!options.scriptFile.empty() || options.stage > 0) {
            return mode + " plays on its own: it cannot be used with --script or --stage";
        }
        // Holds for --tour alone: --autoplay may be combined with --store, --trace and
        // --screenshots.
        if (!options.tourDir.empty() && (!options.storeFile.empty() || !options.traceFile.empty() ||
                                         !options.screenshotDir.empty())) {
            return "--tour writes only its screenshots, with stores of its own: it cannot be used "
                   "with --store, --trace or --screenshots";
        }
    }
    return "";
}

}  // namespace

OptionsOutcome parseOptions(const std::vector<std::string>& arguments) {
    OptionsOutcome outcome;
    RunnerOptions& options = outcome.options;
    // The tables point into `outcome.options`, so a match writes straight into the result. Another
    // plain text option or switch needs its field, a row in one of these tables and a line in
    // usageText.
    const std::map<std::string, std::string*> textOptions = {
        {"--script", &options.scriptFile},        {"--trace", &options.traceFile},
        {"--store", &options.storeFile},          {"--resources", &options.resourceRoot},
        {"--screenshots", &options.screenshotDir}, {"--record", &options.recordFile},
        {"--tour", &options.tourDir},
    };
    const std::map<std::string, bool*> flagOptions = {
        {"--headless", &options.headless}, {"--autoplay", &options.autoplay},
        {"--help", &options.helpRequested}, {"-h", &options.helpRequested},
        {"--version", &options.versionRequested}, {"--verbose", &options.verbose},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // A flag takes no value, so the walk goes on with the very next argument.
        if (auto flag = flagOptions.find(name); flag != flagOptions.end()) {
            *flag->second = true;
            continue;
        }
        const bool takesValue = textOptions.count(name) || name == "--size" || name == "--stage";
        // Checked before the value is looked for, so a mistyped name at the end of the line is
        // called unknown rather than short of a value.
        if (!takesValue) {
            outcome.error = "unknown option " + quoted(name) + " (see --help)";
            return outcome;
        }
        // An empty value counts as missing, because an empty field is how RunnerOptions says that
        // an option was not given.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            outcome.error = name + " needs a value";
            return outcome;
        }
        // Stepping `i` here keeps the loop from reading the value as an option's name: with
        // --stage at index 0, its value is at 1 and the walk goes on at 2. An option given twice
        // keeps its last value.
        const std::string& value = arguments[++i];
        if (auto text = textOptions.find(name); text != textOptions.end()) {
            *text->second = value;
        } else if (name == "--size") {
            if (!parseFrameSize(value, options.frameWidth, options.frameHeight)) {
                outcome.error = "--size wants WIDTHxHEIGHT in pixels, each from " +
                                std::to_string(kMinFrameSide) + " to " +
                                std::to_string(kMaxFrameSide) + ", not " + quoted(value);
                return outcome;
            }
        } else if (!parseWholeNumber(value, options.stage) || options.stage < 1 ||
                   options.stage > StageNumbers::kLast) {
            // Reached for text that is no whole number as well as for a number out of range, such
            // as 0.
            outcome.error = "--stage wants a stage number from 1 to " +
                            std::to_string(StageNumbers::kLast) + ", not " + quoted(value);
            return outcome;
        }
    }
    outcome.error = combinationError(options);
    outcome.ok = outcome.error.empty();
    return outcome;
}

std::string usageText(const std::string& programPath) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept. "build/runner" gives "runner"; an empty path, or one ending in a slash, gives "" and
    // takes the fallback name.
    std::string program = programPath.substr(programPath.find_last_of('/') + 1);
    if (program.empty()) program = "strokelander";
    return "usage: " + program + " [options]\n"
           "Strokelander, a one-stroke drawing puzzle: trace every line of the figure once.\n"
           "\n"
           "options:\n"
           "  --headless           no window and no sound device; time passes only by the script\n"
           "  --script FILE        commands to play (input, waits, screenshots; see docs/runner.md)\n"
           "  --trace FILE         write what happened, one timed line per event\n"
           "  --store FILE         the key-value store file (default: the user's data directory)\n"
           "  --resources DIR      play from these resources instead of the installed ones\n"
           "  --size WxH           frame size in pixels (default 540x960; landscape when W >= H)\n"
           "  --screenshots DIR    where `screenshot NAME` writes NAME.png\n"
           "  --record FILE        (window) write the live input as a script that replays it\n"
           "  --stage N            open the game at stage N after the launch\n"
           "  --autoplay           (headless) play all the stages through touches, as a person\n"
           "  --tour DIR           (headless) a screenshot of every screen, at the frame size and\n"
           "                       turned a quarter (portrait and landscape; square once)\n"
           "  --verbose            the game's debug lines on the console too\n"
           "  --version            the version, then exit\n"
           "  --help               this text, then exit\n"
           "\n"
           "keys in the window:\n"
           "  mouse, touch         the one finger: tap the buttons, drag the stroke\n"
           "  Escape               back (on the title and the result screen: quit, after asking)\n"
           "  Enter                answer a question or notice yes / OK\n"
           "  P, Space             pause a stage, and back to it\n"
           "  U, Backspace         undo the last line of the stroke\n"
           "  R                    restart the stroke\n"
           "  F11, Alt+Enter       fullscreen and back\n";
}

std::string versionText() { return std::string("strokelander ") + STROKELANDER_VERSION + "\n"; }

}  // namespace runner
