/*
 * Checks that ENGINE_ASSERT can be used as a value: true without a trace line when the condition
 * holds, otherwise an abort, or a log line and false.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "support/EngineTest.h"

namespace {

class AssertTest : public engine_test::EngineTest {};

bool checkedDivisorIsUsable(int divisor) { return ENGINE_ASSERT(divisor != 0, "no division by zero"); }

TEST_F(AssertTest, AHeldCheckYieldsTrueAndSaysNothing) {
    EXPECT_TRUE(checkedDivisorIsUsable(3));
    EXPECT_TRUE(trace.empty());
}

TEST_F(AssertTest, AFailedCheckAbortsWithFileAndLineInDebugBuildsAndLogsInRelease) {
    if (engine::assertionsAbort()) {
        // The death test runs the call in a child process and matches its error output.
        EXPECT_DEATH(checkedDivisorIsUsable(0), "AssertTest.cpp:[0-9]+: assertion failed: divisor != 0 \\(no division by zero\\)");
        return;
    }
    EXPECT_FALSE(checkedDivisorIsUsable(0));
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_TRUE(trace[0].starts_with("log Assert AssertTest.cpp:")) << trace[0];
    EXPECT_TRUE(trace[0].ends_with(": divisor != 0 (no division by zero)")) << trace[0];
}

}  // namespace
