#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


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
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 270));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getFilePath(), store.path());
    EXPECT_EQ(trace.withPrefix("scene "), (std::vector<std::string>{"scene TitleLayer"}));

    settings.startApplication = false;   // over the running game: a fresh start, screen only
    launcher.launch(settings);
    director = engine::Director::getInstance();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 270));
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);

    launcher.shutDown();
    EXPECT_FALSE(launcher.isLaunched());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST(GameLauncherTest, AGameThatCannotSaveItsProgressSaysSoOverTheTitle) {
    engine::setLogToStandardError(false);
    test_support::ScopedStoreFile store;
    LaunchSettings settings;
    settings.framePixels = engine::Size(540, 960);
    settings.resourceRoot = STROKELANDER_RESOURCES;
    settings.storeFile = store.path();
    GameLauncher launcher;
    {
        test_support::TraceRecorder trace;
        launcher.launch(settings);
        EXPECT_EQ(trace.withPrefix("overlay show"), std::vector<std::string>{}) << "a store of its own";
    }
    // Another game holds the store (a lock of its own on the store's lock file).
    launcher.shutDown();
    const int other = ::open((store.path() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    engine::KeyValueStore::getInstance()->setFilePath(store.path() + "-elsewhere");   // lets go of it
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        test_support::TraceRecorder trace;
        launcher.launch(settings);
        EXPECT_TRUE(engine::KeyValueStore::getInstance()->heldByAnotherGame());
        EXPECT_EQ(trace.withPrefix("overlay show"),
                  std::vector<std::string>{"overlay show notice \"Progress is not saved\" \"Another Strokelander "
                                           "is running\" \"on the same saved progress.\" \"What you play here is "
                                           "kept\" \"only until you quit.\""});
    }
    launcher.shutDown();
    ::close(other);
    std::filesystem::remove(store.path() + "-elsewhere");
    std::filesystem::remove(store.path() + "-elsewhere.lock");
}

}  // namespace
