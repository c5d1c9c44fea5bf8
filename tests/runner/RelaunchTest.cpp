#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "Utils/GameViewHelper.h"
#include "support/RunnerTest.h"

namespace {

// The tour launches the game twice in one process, upright and then sideways: the second launch
// must measure its own window, as a fresh start on a phone would.
class RelaunchTest : public runner_test::RunnerTest {};

TEST_F(RelaunchTest, ASecondLaunchMeasuresItsOwnWindow) {
    runner::RunnerOptions options;
    options.headless = true;
    options.storeFile = (scratch / "store.txt").string();

    options.frameWidth = 720;
    options.frameHeight = 1280;
    GameLauncher launcher;
    runner::launchGame(launcher, options, nullptr);
    EXPECT_NEAR(GameViewHelper::getBGScaleRate().y, 569.0f / 480.0f, 1e-4f);
    launcher.shutDown();

    options.frameWidth = 960;
    options.frameHeight = 540;
    runner::launchGame(launcher, options, nullptr);
    EXPECT_NEAR(GameViewHelper::getBGScaleRate().y, 270.0f / 320.0f, 1e-4f);
    launcher.shutDown();
}

}  // namespace
