/*
 * Turns script text into checked commands. parseScript() splits each line into words, looks the
 * first up in the table of shapes, counts the arguments and hands them to readArguments(), which
 * converts them and checks their ranges. The first mistake ends the parse with its line number and
 * no commands, so a caller never gets part of a script. Key names are kept in one table that
 * serves both directions.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

#include "QuotedText.h"

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

struct CommandShape {
    Kind kind;
    int arguments;
};

// A new command needs an entry here and a case in readArguments(), which indexes its arguments
// without checking: the count given here is what guarantees they exist.
const std::map<std::string, CommandShape>& commandShapes() {
    static const std::map<std::string, CommandShape> shapes = {
        {"wait", {Kind::Wait, 1}},          {"down", {Kind::Down, 2}},
        {"move", {Kind::Move, 2}},          {"up", {Kind::Up, 2}},
        {"tap", {Kind::Tap, 2}},            {"tap-node", {Kind::TapNode, 1}},
        {"key", {Kind::Key, 1}},        {"background", {Kind::Background, 0}},
        {"foreground", {Kind::Foreground, 0}}, {"screenshot", {Kind::Screenshot, 1}},
        {"dump", {Kind::Dump, 0}},          {"memory", {Kind::Memory, 0}},
        {"quit", {Kind::Quit, 0}},
    };
    return shapes;
}

struct NamedKey {
    const char* name;
    engine::KeyCode key;
};

constexpr NamedKey kScriptKeys[] = {
    {"back", engine::KeyCode::BACK},   {"enter", engine::KeyCode::ENTER},
    {"space", engine::KeyCode::SPACE}, {"backspace", engine::KeyCode::BACKSPACE},
    {"p", engine::KeyCode::KEY_P},     {"r", engine::KeyCode::KEY_R},
    {"u", engine::KeyCode::KEY_U},
};

bool isComment(const std::string& token) { return !token.empty() && token[0] == '#'; }

// The whole text must be the number: "5s" stops before the end and fails. from_chars also accepts
// "inf" and "nan", hence the check for a finite value.
bool parseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// A value too large for int is reported by from_chars as an error, not wrapped. A leading '+' is
// refused too.
bool parseInteger(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// A screenshot name becomes a file name inside the screenshot folder: it may not leave it.
bool isSafeFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".."; the loop below rules out '/'. A dot further
    // in is fine, as in "level1.2".
    if (name.empty() || name[0] == '.') return false;
    for (char ch : name) {
        const bool allowed = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                             (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';
        if (!allowed) return false;
    }
    return true;
}

// "3/#0" becomes tag 3, then child index 0. Steps are appended to `path` as they are read, so
// after a false return it may hold the first few.
bool parsePath(const std::string& text, std::vector<PathStep>& path) {
    std::string step;
    std::istringstream parts(text);
    while (std::getline(parts, step, '/')) {
        PathStep parsed;
        if (!step.empty() && step[0] == '#') {
            parsed.byIndex = true;
            // A lone "#" leaves an empty number and fails. Indexes may not be negative, while a
            // tag such as -1 is accepted.
            if (!parseInteger(step.substr(1), parsed.value) || parsed.value < 0) return false;
        } else if (!parseInteger(step, parsed.value)) {
            return false;
        }
        path.push_back(parsed);
    }
    // "3//4" and "3/" leave an empty step, which getline reports only in the middle.
    return !path.empty() && text.back() != '/';
}

// Fills `command` from its arguments; returns "" or what is wrong with them.
std::string readArguments(const std::vector<std::string>& arguments, ScriptCommand& command) {
    // The checks return a phrase without the command's name or line; parseScript() adds the name,
    // and the line travels in errorLine.
    switch (command.kind) {
        case Kind::Wait: {
            double seconds = 0;
            if (!parseNumber(arguments[0], seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
                return "wants seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) +
                       ", not " + quoted(arguments[0]);
            }
            // Rounded to the nearest frame: at 60 frames a second 0.5 s is 30 frames, 0.01 s is
            // 0.6 and becomes 1, and 0.005 s is 0.3 and becomes 0. The limit of 3600 s gives
            // 216000 frames, well within int.
            command.frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
            return "";
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: {
            double x = 0, y = 0;
            if (!parseNumber(arguments[0], x) || !parseNumber(arguments[1], y)) {
                return "wants two numbers X Y, not " + quoted(arguments[0]) + " " +
                       quoted(arguments[1]);
            }
            // Compared as doubles, before the narrowing to float below, so a huge number is
            // refused rather than converted.
            if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
                return "wants X and Y from -" + std::to_string(int(kMaxCoordinate)) + " to " +
                       std::to_string(int(kMaxCoordinate)) + " design points, not " +
                       quoted(arguments[0]) + " " + quoted(arguments[1]);
            }
            command.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            return "";
        }
        case Kind::TapNode:
            // The text is kept beside the parsed path so that a failure during play can quote what
            // the script says.
            command.text = arguments[0];
            if (!parsePath(arguments[0], command.path)) {
                return "wants tags or #K separated by '/', not " + quoted(arguments[0]);
            }
            return "";
        case Kind::Key:
            // NONE doubles as "not found", so it cannot itself be a key in the table.
            command.key = scriptKey(arguments[0]);
            return command.key != engine::KeyCode::NONE
                       ? ""
                       : "unknown key " + quoted(arguments[0]) +
                             " (back, enter, space, backspace, p, r or u)";
        case Kind::Screenshot:
            command.text = arguments[0];
            return isSafeFileName(arguments[0])
                       ? ""
                       : "wants a plain file name (letters, digits, _ - .), not " +
                             quoted(arguments[0]);
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Dump:
        case Kind::Memory:
        case Kind::Quit:
            return "";
    }
    return "";
}

}  // namespace

std::string scriptKeyName(engine::KeyCode key) {
    for (const NamedKey& named : kScriptKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

// The match is exact, including case: "Back" gives NONE.
engine::KeyCode scriptKey(const std::string& name) {
    for (const NamedKey& named : kScriptKeys) {
        if (name == named.name) return named.key;
    }
    return engine::KeyCode::NONE;
}

// Text with no commands, or with comments only, is a valid script that does nothing.
ScriptOutcome parseScript(const std::string& text) {
    ScriptOutcome outcome;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark;
    // Without removing the mark, the first command would be read with three extra bytes and
    // reported as unknown.
    std::istringstream lines(marked ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number agrees with what an editor shows.
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        // Splitting on white space also drops indentation, tabs and the carriage return of a
        // Windows line ending.
        for (std::string token; words >> token;) tokens.push_back(token);
        if (tokens.empty() || isComment(tokens[0])) continue;

        // Clears the commands already read, then returns a copy of the outcome for the caller to
        // return at once.
        auto fail = [&](const std::string& message) {
            outcome.errorLine = lineNumber;
            outcome.error = message;
            outcome.commands.clear();
            return outcome;
        };
        auto shape = commandShapes().find(tokens[0]);
        if (shape == commandShapes().end()) return fail("unknown command " + quoted(tokens[0]));

        ScriptCommand command;
        command.kind = shape->second.kind;
        command.line = lineNumber;
        const size_t wanted = static_cast<size_t>(shape->second.arguments);
        // A path may start with '#K'; for every other argument a '#' starts the comment.
        size_t given = 0;
        // Counts arguments up to the wanted number or a comment. "tap 10 # 20" stops at 1 of 2 and
        // fails below, while "tap-node #0 # first" takes "#0" as its path and leaves the second
        // '#' as a comment.
        while (1 + given < tokens.size() &&
               (given < wanted && (command.kind == Kind::TapNode || !isComment(tokens[1 + given])))) {
            ++given;
        }
        if (given < wanted) {
            return fail(tokens[0] + " wants " + std::to_string(wanted) + " argument" +
                        (wanted == 1 ? "" : "s"));
        }
        // Whatever follows the last argument must be a comment.
        if (1 + given < tokens.size() && !isComment(tokens[1 + given])) {
            return fail("too many arguments for " + tokens[0]);
        }
        const std::vector<std::string> arguments(tokens.begin() + 1, tokens.begin() + 1 + given);
        if (std::string error = readArguments(arguments, command); !error.empty()) {
            return fail(tokens[0] + ": " + error);
        }
        outcome.commands.push_back(std::move(command));
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace runner
