// Reading scripts: every command with its arguments, comments anywhere, and an error naming the
// line for each kind of mistake.
#include <gtest/gtest.h>

#include <string>

#include "Script.h"

namespace {

using runner::parseScript;
using Kind = runner::ScriptCommand::Kind;

// Gives script text to parseScript and checks what comes back: a list of commands with their
// source lines, or one error with the line it belongs to. No scene or window is needed, as parsing
// only turns words into kinds, points, frame counts and node paths. The first test covers the
// accepted forms, and the tables after it hold the refused ones and the exact wording of errors.
// The last tests settle the edges of the text itself, a byte order mark and a script with no
// commands.
TEST(Script, EveryCommandIsRead) {
    const auto parsed = parseScript(
        "# a comment line\n"
        "\n"
        "wait 0.5\n"
        "  down 10 20.5   # indented, with a comment after\n"
        "move -3 1e2\n"
        "up 4 5\n"
        "tap 160 240\n"
        "tap-node #0/7/14\n"
        "tap-node -1   # a tag may be any number\n"
        "key back\n"
        "background\n"
        "foreground\n"
        "screenshot title-1.portrait\n"
        "dump\n"
        "memory\n"
        "wait 0.0167\n"
        "wait 0\n"
        "quit\n");
    ASSERT_TRUE(parsed.ok) << parsed.errorLine << ": " << parsed.error;
    const auto& commands = parsed.commands;
    // Eighteen lines, less the comment and the blank one. Asserted because the checks below index
    // into the list.
    ASSERT_EQ(commands.size(), 16u);
    const Kind kinds[] = {Kind::Wait,       Kind::Down,       Kind::Move,    Kind::Up,
                          Kind::Tap,        Kind::TapNode,    Kind::TapNode, Kind::Key,
                          Kind::Background, Kind::Foreground, Kind::Screenshot, Kind::Dump,
                          Kind::Memory,     Kind::Wait,       Kind::Wait,    Kind::Quit};
    for (size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].kind, kinds[i]) << i;

    EXPECT_EQ(commands[0].line, 3);
    // Seconds become frames at sixty a second: 0.5 x 60 = 30.
    EXPECT_EQ(commands[0].frames, 30);
    EXPECT_EQ(commands[1].point, engine::Vec2(10, 20.5f));
    // Negative and exponent forms are accepted, so 1e2 reads as 100.
    EXPECT_EQ(commands[2].point, engine::Vec2(-3, 100));
    ASSERT_EQ(commands[5].path.size(), 3u);
    // The mark # makes a step an index in draw order; a bare number such as 14 is a tag.
    EXPECT_TRUE(commands[5].path[0].byIndex);
    EXPECT_EQ(commands[5].path[0].value, 0);
    EXPECT_FALSE(commands[5].path[2].byIndex);
    EXPECT_EQ(commands[5].path[2].value, 14);
    // The path is also kept as written, beside its parsed steps.
    EXPECT_EQ(commands[5].text, "#0/7/14");
    // A tag may be negative, but an index may not: "#-1" is refused below.
    EXPECT_EQ(commands[6].path[0].value, -1);
    EXPECT_EQ(commands[10].text, "title-1.portrait");
    EXPECT_EQ(commands[13].frames, 1);   // seconds round to whole frames
    // A wait of zero stays in the list as a command instead of being dropped.
    EXPECT_EQ(commands[14].frames, 0);
}

TEST(Script, MistakesNameTheirLine) {
    // Every line here must fail for its own reason. Numbers are read whole, so "1s" is refused,
    // and "nan" and "inf" are refused although number parsers often take them. A comment is cut
    // off before arguments are counted, which leaves "tap 1 # 2" with one.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait wants 1 argument"},
        {"wait -1", "wants seconds from 0 to 3600"},
        {"wait soon", "not 'soon'"},
        {"wait nan", "wants seconds"},
        {"wait inf", "wants seconds"},
        {"wait 1e9", "wants seconds"},
        {"wait 1s", "wants seconds"},
        {"tap 1", "tap wants 2 arguments"},
        {"tap 1 # 2", "tap wants 2 arguments"},
        {"tap 1 2 3", "too many arguments for tap"},
        {"down x 2", "wants two numbers X Y"},
        // Beyond float range a coordinate would become an infinite touch.
        {"tap 160 1e39", "wants X and Y from -100000 to 100000 design points, not '160' '1e39'"},
        {"move -100000.5 0", "wants X and Y from -100000 to 100000"},
        {"dump now", "too many arguments for dump"},
        {"key home", "unknown key 'home'"},
        {"screenshot ../escape", "wants a plain file name"},
        {"screenshot a/b", "wants a plain file name"},
        {"screenshot .hidden", "wants a plain file name"},
        {"tap-node", "tap-node wants 1 argument"},
        {"tap-node 3//4", "wants tags or #K"},
        {"tap-node 3/", "wants tags or #K"},
        {"tap-node /3", "wants tags or #K"},
        {"tap-node #", "wants tags or #K"},
        {"tap-node #-1", "wants tags or #K"},
        {"tap-node start", "wants tags or #K"},
    };
    for (const auto& c : cases) {
        // The bad line comes fourth, after a comment, a blank line and a valid wait, so a count
        // that skipped any of them would give the wrong number.
        const auto parsed = parseScript("# first\n\nwait 1\n" + c.line + "\nwait 1\n");
        EXPECT_FALSE(parsed.ok) << c.line;
        // A script is taken whole or not at all: the valid wait before the mistake is not handed
        // back either.
        EXPECT_TRUE(parsed.commands.empty()) << c.line;
        EXPECT_EQ(parsed.errorLine, 4) << c.line;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << c.line << ": '" << parsed.error << "' lacks '" << c.message << "'";
    }
}

TEST(Script, ErrorLinesQuoteTheTokenSafely) {
    // 10 x 1048576 = 10485760 bytes, the count the message must give after its short quote.
    const std::string huge(10 << 20, 'x');
    // Control bytes and bytes beyond ASCII are written as \x and two hex digits. The backslash
    // becomes \x5c too, so an escape in the message cannot be mistaken for text that stood in the
    // script. Long tokens are cut after 40 bytes and followed by their full length.
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        // A title-setting and screen-clearing sequence reaches the terminal only as text.
        {"\x1b]0;owned\x07\x1b[2J 1", "unknown command '\\x1b]0;owned\\x07\\x1b[2J'"},
        {"key b\xc3\xa4" "ck\\",
         "key: unknown key 'b\\xc3\\xa4ck\\x5c' (back, enter, space, backspace, p, r or u)"},
        {"wait " + huge, "wait: wants seconds from 0 to 3600, not '" + huge.substr(0, 40) +
                             "'... (10485760 bytes)"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseScript(c.script);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.errorLine, 1);
        // Compared in full, so that no raw byte of the token can slip in beside the expected text.
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(Script, AByteOrderMarkIsSkippedAtTheStartOnly) {
    const auto parsed = parseScript("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].frames, 60);
    EXPECT_EQ(parsed.commands[1].line, 2);
    // Further down, the same three bytes belong to the word after them, which is then no known
    // command.
    const auto later = parseScript("wait 1\n\xEF\xBB\xBFquit\n");
    EXPECT_FALSE(later.ok);
    EXPECT_EQ(later.errorLine, 2);
}

TEST(Script, AnEmptyScriptIsFine) {
    // No text gives success with an empty list, so callers cannot rely on there being a first
    // command.
    const auto parsed = parseScript("");
    EXPECT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.commands.empty());
    EXPECT_TRUE(parseScript("# nothing but\n\n   # comments\n").ok);
}

}  // namespace
