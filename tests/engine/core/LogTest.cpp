/*
 * Checks the text that log calls leave in the shared trace, and the escaping that keeps a message
 * with quotes, backslashes or line breaks on a single trace line.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "support/EngineTest.h"

namespace {

class LogTest : public engine_test::EngineTest {};

TEST_F(LogTest, EveryLogLineReachesTheTraceOnOneLine) {
    // %f prints six decimals, so 320.0 is recorded as 320.000000.
    engine::logPrint(engine::LogPriority::Debug, "AppDelegate", "windowSize %f x %f", 320.0, 569.0);
    ENGINE_LOG_ERROR("Tag", "two\nlines");
    EXPECT_EQ(trace, (std::vector<std::string>{"log AppDelegate windowSize 320.000000 x 569.000000",
                                               "log Tag two\\nlines"}));
}

TEST(TraceTest, QuotedEscapesQuotesBackslashesAndLineBreaks) {
    EXPECT_EQ(engine::trace::quoted("T_GAME_START"), "\"T_GAME_START\"");
    EXPECT_EQ(engine::trace::quoted("a \"b\" \\ c\n"), "\"a \\\"b\\\" \\\\ c\\n\"");
}

}  // namespace
