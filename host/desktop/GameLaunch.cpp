/*
 * Translates the run's options into the launcher's settings, launches the game and, if asked,
 * moves on to a stage.
 */
#include "GameLaunch.h"

#include "GameMode.h"
#include "GameScene.h"
#include "engine/core/Director.h"

namespace runner {

void launchGame(GameLauncher& launcher, const RunnerOptions& options, engine::Renderer* renderer) {
    LaunchSettings settings;
    settings.framePixels = engine::Size(static_cast<float>(options.frameWidth),
                                        static_cast<float>(options.frameHeight));
    // An empty option stands for "not given" and takes the path set at build time.
    settings.resourceRoot =
        options.resourceRoot.empty() ? STROKELANDER_DEFAULT_RESOURCES : options.resourceRoot;
    settings.builtResourceRoot = STROKELANDER_BUILT_RESOURCES;
    settings.storeFile = options.storeFile;   // empty: the store's own file in the writable folder
    settings.renderer = renderer;
    launcher.launch(settings);

    // Comes after the launch, because it replaces the scene that the launch put up.
    if (options.stage > 0) {
        engine::Director::getInstance()->replaceScene(
            GameScene::sceneWithGameMode(GameModeNormal, options.stage));
    }
}

}  // namespace runner
