/*
 * Calls the host bridge with no Java VM present and compares the trace it leaves. Every call must
 * write its line even when there is no host to receive it, which is what lets the other tests
 * follow host calls on a desktop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostBridge.h"
#include "engine/jni/JniSupport.h"
#include "support/GameTestEnvironment.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HostBridgeTest, EveryCallIsTracedUnderItsHostNameAndSkippedWithoutAVM) {
#if ENGINE_HAS_JNI
    ASSERT_EQ(engine::jni::getJavaVM(), nullptr);
#endif
    test_support::TraceRecorder trace;
    setWindowSize(320.0f, 568.5f);
    onSceneEnter(4);
    rankingShowLeaderBoard(1);
    rankingReportScore(37, 1);
    launchWebView(kMakerAppInfoPageUrl);
    launchTwitter(1, 37, "stages");
    reportFlurryWithGameCount(2);
    reportFlurryWithEvent("T_SOUND_OFF");
    // Quotes inside a text are escaped in the trace, so the end of an argument stays recognisable.
    reportFlurryWithEvent("say \"hi\"");
    showWallAd();
    // The trace uses the host's method names, which differ from the C++ ones here: this call
    // appears as showOptionalAd and the next as showOptionalAdRank.
    showInterstitialAdWithCount(2);
    showInterstitialAdEveryTime();
    showExitAd();
    EXPECT_EQ(trace.lines(),
              (Lines{"host setWindowSize 320 568.5",
                     "host onSceneEnter 4",
                     "host rankingShowLeaderBoard 1",
                     "host rankingReportScore 37 1",
                     "host launchWebView "
                     "\"https://appassets.androidplatform.net/appinfo/appinfo_A_ending.html\"",
                     "host launchTwitter 1 37 \"stages\"",
                     "host reportFlurryWithGameCount 2",
                     "host reportFlurryWithEvent \"T_SOUND_OFF\"",
                     "host reportFlurryWithEvent \"say \\\"hi\\\"\"",
                     "host showWallAd",
                     "host showOptionalAd 2",
                     "host showOptionalAdRank",
                     "host showExitAd"}));
}

TEST(HostBridgeTest, UpperIconsAreAlwaysWanted) { EXPECT_TRUE(getIsNeedToDisplay()); }

TEST(HostBridgeTest, TheHostClassPathCanBeReplacedAndRestored) {
    EXPECT_STREQ(getHostActivityClassPath(), "com/strokelander/game/AppActivity");
    overrideHostActivityClassPath("com/example/Other");
    EXPECT_STREQ(getHostActivityClassPath(), "com/example/Other");
    // The path is shared by the whole process, so the built-in one is put back before the test
    // ends.
    overrideHostActivityClassPath("");
    EXPECT_STREQ(getHostActivityClassPath(), "com/strokelander/game/AppActivity");
}

}  // namespace
