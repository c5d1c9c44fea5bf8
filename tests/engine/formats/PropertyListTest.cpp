/*
 * Checks the XML property list reader on good, sloppy and broken input. A document that is not
 * well formed or holds no value gives nothing, while a bad entry inside a good document is left
 * out and its neighbours kept. The values that come back are read through accessors that convert
 * where they can and otherwise return the fallback or null. Complaints go to the trace, where the
 * tests look for them.
 */
#include "engine/formats/PropertyList.h"

#include <gtest/gtest.h>

#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

using engine::PlistValue;
using engine::parsePropertyList;

class PropertyListTest : public engine_test::EngineTest {};

// Wraps a body in a complete document. The tests of broken documents pass raw text instead, since
// the frame is part of what they break.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST_F(PropertyListTest, ReadsEveryValueTypeAndNesting) {
    const auto value = parsePropertyList(plist(
        "<dict><key>name</key><string>circle</string><key>count</key><integer>-24</integer>"
        "<key>life</key><real>0.5</real><key>on</key><true/><key>off</key><false/>"
        "<key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict></array>"
        "<key>empty</key><string/></dict>"));
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isDict());
    EXPECT_EQ(value->find("name")->asString(), "circle");
    EXPECT_EQ(value->find("count")->asNumber(), -24);
    EXPECT_DOUBLE_EQ(value->find("life")->asNumber(), 0.5);
    EXPECT_TRUE(value->find("on")->asBool());
    // The fallback is the opposite of the stored value, so the result false shows that the entry
    // itself was read.
    EXPECT_FALSE(value->find("off")->asBool(true));
    // An empty string element is a value like any other and does not trigger the fallback.
    EXPECT_EQ(value->find("empty")->asString("fallback"), "");
    const PlistValue::Array* list = value->find("list")->asArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].find("deep")->asString(), "x");
    EXPECT_EQ(value->find("missing"), nullptr);
    EXPECT_EQ(engine_test::logLineCount(trace), 0u);
}

TEST_F(PropertyListTest, LenientReadersConvertOrFallBack) {
    const auto value = parsePropertyList(plist(
        "<dict><key>text12</key><string> 12.5 </string><key>word</key><string>fast</string>"
        "<key>yes</key><string>YES</string><key>int</key><integer>7</integer>"
        "<key>real</key><real>0.1</real><key>dict</key><dict/></dict>"));
    ASSERT_TRUE(value);
    // Spaces around the number are ignored. The fallback -1 differs from the right answer, so a
    // failed conversion could not pass unnoticed.
    EXPECT_DOUBLE_EQ(value->find("text12")->asNumber(-1), 12.5);
    EXPECT_EQ(value->find("word")->asNumber(-1), -1);
    EXPECT_TRUE(value->find("yes")->asBool(false));
    EXPECT_FALSE(value->find("word")->asBool(false));
    EXPECT_EQ(value->find("int")->asString(), "7");
    // The number is written back in its short form, not as 0.100000 or with the digits of its
    // binary value.
    EXPECT_EQ(value->find("real")->asString(), "0.1");
    EXPECT_EQ(value->find("dict")->asString("fallback"), "fallback");
    EXPECT_EQ(value->find("dict")->asNumber(3), 3);
    EXPECT_EQ(value->find("int")->asDict(), nullptr);
    // A lookup in something that is no dictionary gives null, the same answer as for a missing
    // key.
    EXPECT_EQ(value->find("int")->find("x"), nullptr);
}

TEST_F(PropertyListTest, BrokenDocumentsGiveNothingAndALogLine) {
    const char* documents[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>b</string>",   // truncated
        "<plist version=\"1.0\"></plist>",                 // no value
        "<plist><dict><key>a</key><string>b</dict></plist>",
    };
    for (const char* document : documents) {
        // Cleared so that a line left by the previous document cannot satisfy the check.
        trace.clear();
        EXPECT_FALSE(parsePropertyList(document)) << document;
        EXPECT_TRUE(engine_test::hasLogLine(trace, "plist")) << document;
    }
}

TEST_F(PropertyListTest, BadEntriesAreSkippedAndTheRestKept) {
    // The 20-digit integer is too large for 64 bits and 1e999 is beyond the range of a double, so
    // both are dropped like the malformed ones. The key lonely is followed by another key: it is
    // given up, and good must still pair with its own 3. The last string has no key and is
    // ignored.
    const auto value = parsePropertyList(plist(
        "<dict><key>badInt</key><integer>12x</integer><key>hugeInt</key><integer>99999999999999999999</integer>"
        "<key>nan</key><real>nan</real><key>inf</key><real>1e999</real><key>odd</key><date>2013</date>"
        "<key>lonely</key><key>good</key><integer>3</integer><string>no key</string>"
        "<key>list</key><array><integer>1</integer><real>x</real><integer>2</integer></array></dict>"));
    ASSERT_TRUE(value);
    for (const char* key : {"badInt", "hugeInt", "nan", "inf", "odd", "lonely"}) {
        EXPECT_EQ(value->find(key), nullptr) << key;
    }
    EXPECT_EQ(value->find("good")->asNumber(), 3);
    // The bad element leaves no gap: the array holds 1 and 2, so later elements move down by one.
    EXPECT_EQ(value->find("list")->asArray()->size(), 2u);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "bad integer \"12x\""));
    EXPECT_TRUE(engine_test::hasLogLine(trace, "lonely"));
}

TEST_F(PropertyListTest, DeepNestingIsCutOffWithoutExhaustingTheStack) {
    std::string nested;
    // 100000 levels would overflow the stack of a reader that recursed once for each without a
    // limit. The excess is cut off and logged, and the outer part still comes back as a value.
    for (int i = 0; i < 100000; ++i) nested += "<array>";
    for (int i = 0; i < 100000; ++i) nested += "</array>";
    const auto value = parsePropertyList(plist(nested));
    ASSERT_TRUE(value);
    EXPECT_TRUE(engine_test::hasLogLine(trace, "nested deeper"));
}

}  // namespace
