#pragma once
// What the benchmarks of the game share: the game launched headless by the game's launcher, on the
// committed resources and a frame of the given pixels, with a store file of its own in the
// temporary folder (the user's store is never touched) that goes with the game.
#include <filesystem>
#include <string>

#include "GameLauncher.h"
#include "GameMode.h"
#include "GameScene.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/TemporaryFolder.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class LaunchedGame {
public:
    // `renderer` (nullptr: frames are not drawn) must outlive the game.
    LaunchedGame(int frameWidth, int frameHeight, engine::Renderer* renderer) {
        engine::setLogToStandardError(false);
        LaunchSettings settings;
        settings.framePixels =
            engine::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        settings.resourceRoot = STROKELANDER_RESOURCES;
        settings.builtResourceRoot = STROKELANDER_BUILT_RESOURCES;
        settings.storeFile = (storeFolder_.path() / "store.txt").string();
        settings.renderer = renderer;
        settings.preloadImages = renderer != nullptr;
        launcher_.launch(settings);
    }

    ~LaunchedGame() { launcher_.shutDown(); }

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

    engine::TemporaryFolder storeFolder_{"strokelander-bench"};   // the store and its lock
    GameLauncher launcher_;
};

}  // namespace bench
