#pragma once
// What the benchmarks of the game share: the game launched headless by the game's launcher, on the
// committed resources and a frame of the given pixels, with a store file of its own in the
// temporary folder (the user's store is never touched) that goes with the game.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "GameLauncher.h"
#include "GameMode.h"
#include "GameScene.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class LaunchedGame {
public:
    // `renderer` (nullptr: frames are not drawn) must outlive the game.
    LaunchedGame(int frameWidth, int frameHeight, engine::Renderer* renderer)
        : storeFile_(std::filesystem::temp_directory_path() /
                     ("strokelander-bench-" + std::to_string(getpid()) + ".txt")) {
        engine::setLogToStandardError(false);
        LaunchSettings settings;
        settings.framePixels =
            engine::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        settings.resourceRoot = STROKELANDER_RESOURCES;
        settings.builtResourceRoot = STROKELANDER_BUILT_RESOURCES;
        settings.storeFile = storeFile_.string();
        settings.renderer = renderer;
        settings.preloadImages = renderer != nullptr;
        launcher_.launch(settings);
    }

    ~LaunchedGame() {
        launcher_.shutDown();
        std::error_code ignored;
        std::filesystem::remove(storeFile_, ignored);
        std::filesystem::remove(storeFile_.string() + ".lock", ignored);   // the store's, held while it ran
    }

    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    void step(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::Director::getInstance()->stepFrame(kFrameSeconds);
        }
    }

    // Replaces the title by the game scene of `stage` and makes the first tap, which takes the
    // tap-to-start overlay away: the board as it stands while the player traces. nullptr when the
    // stage does not come to play.
    GameScene* playStage(int stage) {
        engine::Director::getInstance()->replaceScene(
            GameScene::sceneWithGameMode(GameModeNormal, stage));
        step(2);
        GameScene* game = GameScene::sharedGameScene();
        if (!game) return nullptr;
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        touches->dispatchTouchBegan(0, kFirstTap);
        touches->dispatchTouchEnded(0, kFirstTap);
        step(1);
        return game->getIsGameStart() ? game : nullptr;
    }

private:
    // The first tap only starts play, wherever it lands; this one lands off the buttons.
    static constexpr engine::Vec2 kFirstTap{160, 10};

    std::filesystem::path storeFile_;
    GameLauncher launcher_;
};

}  // namespace bench
