// Whether a window's back buffer keeps the frame presented, judged from a region read just before
// and just after each present: trusted only on frames that change the region, and never again
// after one frame that shows another buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/BackBufferCheck.h"

namespace {

using engine::BackBufferCheck;
using Box = BackBufferCheck::Box;

enum class Verdict { Watching, Keeps, DoesNotKeep };

Verdict verdictOf(const BackBufferCheck& check) {
    if (check.keeps()) return Verdict::Keeps;
    return check.watching() ? Verdict::Watching : Verdict::DoesNotKeep;
}

// A region's pixels: one grey level; 0 for a read that failed.
std::vector<uint8_t> pixels(int level) {
    return level == 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>(16, static_cast<uint8_t>(level));
}

// Presents frames (the region's level before the present, and after it), watching again where
// `before` is -1.
Verdict afterFrames(BackBufferCheck& check, const std::vector<std::pair<int, int>>& frames) {
    for (const auto& [before, after] : frames) {
        if (before < 0) {
            check.watchAgain();
            continue;
        }
        if (check.regionFor({0, 0, 10, 10}, 100, 100)) check.judge(pixels(before), pixels(after));
    }
    return verdictOf(check);
}

TEST(BackBufferCheckTest, TrustsOnlyABufferSeenToKeepFramesThatChange) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> frames;
        Verdict expected;
    };
    const Case cases[] = {
        {"kept through three changes", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, Verdict::Keeps},
        {"kept through two changes only", {{1, 1}, {2, 2}, {3, 3}}, Verdict::Watching},
        {"kept, but the region never changed", {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}, Verdict::Watching},
        {"the buffer of the frame before", {{1, 9}, {2, 1}, {3, 2}, {4, 3}}, Verdict::DoesNotKeep},
        {"kept twice, then an older buffer", {{1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 5}}, Verdict::DoesNotKeep},
        // A chain of three buffers hands back the frame two presents old, which a blinking
        // region makes look like this one's.
        {"the buffer of two frames before, the region blinking", {{1, 1}, {2, 2}, {1, 1}, {2, 2}, {1, 1}, {2, 2}},
         Verdict::Watching},
        {"a cleared buffer", {{7, 1}}, Verdict::DoesNotKeep},
        {"a read that failed", {{0, 0}}, Verdict::DoesNotKeep},
        {"trusted, then the window uncovered", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {-1, 0}}, Verdict::Watching},
        {"trusted, uncovered, trusted again", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {-1, 0}, {5, 5}, {6, 6}, {7, 7}, {8, 8}},
         Verdict::Keeps},
        {"not kept, then the window uncovered", {{1, 2}, {-1, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, Verdict::DoesNotKeep},
    };
    for (const Case& c : cases) {
        BackBufferCheck check;
        EXPECT_EQ(afterFrames(check, c.frames), c.expected) << c.what;
    }
}

TEST(BackBufferCheckTest, ReadsASmallRegionInsideTheOutputWhereTheFrameChanged) {
    struct Case {
        const char* what;
        Box changed;
        std::optional<Box> expected;
    };
    const Case cases[] = {
        {"a small box, whole", {10, 20, 30, 50}, Box{10, 20, 30, 50}},
        {"a large box, its middle", {0, 0, 500, 300}, Box{202, 102, 298, 198}},
        {"a box over the edges, cut to the output", {-50, 900, 40, 1000}, Box{0, 900, 40, 960}},
        {"nothing changed", {0, 0, 0, 0}, std::nullopt},
        {"a change outside the output", {600, 10, 700, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        BackBufferCheck check;
        const std::optional<Box> region = check.regionFor(c.changed, 540, 960);
        ASSERT_EQ(region.has_value(), c.expected.has_value()) << c.what;
        if (!region) continue;
        EXPECT_EQ(region->left, c.expected->left) << c.what;
        EXPECT_EQ(region->top, c.expected->top) << c.what;
        EXPECT_EQ(region->right, c.expected->right) << c.what;
        EXPECT_EQ(region->bottom, c.expected->bottom) << c.what;
    }
}

// A driver may change how it presents with no window event to say so: trusted, the buffer is read
// again about every ten seconds, and one read that shows another buffer ends the trust.
TEST(BackBufferCheckTest, OnceTrustedItIsReadAgainNowAndThen) {
    BackBufferCheck check;
    ASSERT_EQ(afterFrames(check, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}), Verdict::Keeps);
    const auto presentFrames = [&](int frames, int before, int after) {
        int reads = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (!check.regionFor({0, 0, 10, 10}, 100, 100)) continue;
            ++reads;
            check.judge(pixels(before), pixels(after));
        }
        return reads;
    };
    EXPECT_EQ(presentFrames(1200, 5, 5), 2);
    EXPECT_EQ(verdictOf(check), Verdict::Keeps);
    EXPECT_EQ(presentFrames(600, 6, 5), 1);
    EXPECT_EQ(verdictOf(check), Verdict::DoesNotKeep);
    EXPECT_EQ(presentFrames(1200, 7, 7), 0);
}

// The region stays while it changes; where it stops changing, the next frame's change is watched.
TEST(BackBufferCheckTest, LooksElsewhereWhenTheRegionStopsChanging) {
    BackBufferCheck check;
    const Box first{0, 0, 10, 10}, second{50, 50, 60, 60};
    ASSERT_TRUE(check.regionFor(first, 100, 100));
    check.judge(pixels(1), pixels(1));
    EXPECT_EQ(check.regionFor(second, 100, 100)->left, 0);
    for (int frame = 0; frame < 4; ++frame) check.judge(pixels(1), pixels(1));
    EXPECT_EQ(check.regionFor(second, 100, 100)->left, 50);
}

}  // namespace
