/*
 * Takes one launcher through a full launch, a second launch over the running game without the
 * application, and a shut down, reading the engine's singletons after each step.
 */
#include <gtest/gtest.h>

#include "GameLauncher.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "support/GameTestEnvironment.h"

namespace {

TEST(GameLauncherTest, ALaunchStartsTheGameOnItsStoreAndAShutDownLeavesNothingBehind) {
    engine::setLogToStandardError(false);
    // Locals are destroyed in reverse order, so the launcher goes before the store file and the
    // recorder.
    test_support::ScopedStoreFile store;
    test_support::TraceRecorder trace;
    GameLauncher launcher;
    LaunchSettings settings;
    settings.framePixels = engine::Size(1280, 720);
    settings.resourceRoot = STROKELANDER_RESOURCES;
    settings.storeFile = store.path();

    launcher.launch(settings);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_NE(engine::Application::getInstance(), nullptr);
    ASSERT_NE(director->getRunningScene(), nullptr);
    // The width of 480 points sets the scale: 1280 / 480 = 2.667 pixels a point, and 720 / 2.667 =
    // 270.
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 270));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getFilePath(), store.path());
    EXPECT_EQ(trace.withPrefix("scene "), (std::vector<std::string>{"scene TitleLayer"}));

    settings.startApplication = false;   // over the running game: a fresh start, screen only
    launcher.launch(settings);
    // Asked for again, because the pointer from before the second launch may no longer be the
    // current director.
    director = engine::Director::getInstance();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 270));
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);

    launcher.shutDown();
    EXPECT_FALSE(launcher.isLaunched());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
