/*
 * Runs a table of UTF-8 byte strings through utf8ToUtf16 and compares each result with the
 * expected UTF-16 text, so a new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/Utf16.h"

namespace {

using engine::jni::utf8ToUtf16;

struct Utf16Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The replacement is counted per byte, not per sequence: E3 82 cut off at the end gives two
// U+FFFD. A bad lead does not swallow what follows, so E3 before "ab" gives one U+FFFD and then
// "ab".
TEST(Utf16Test, DecodesWellFormedTextAndReplacesEveryBadByte) {
    const Utf16Case cases[] = {
        {"empty", "", u""},
        {"ascii", "T_GAME_START", u"T_GAME_START"},
        {"embedded NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"three-byte", "\xE3\x82\xB9", u"\u30B9"},
        {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "x\xE3\x82", u"x\uFFFD\uFFFD"},
        {"lead followed by ascii", "\xE3" "ab", u"\uFFFDab"},
    };
    for (const Utf16Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
}

}  // namespace
