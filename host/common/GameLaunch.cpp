/*
 * Turns the run's options into the launcher's settings and starts the game with them. The early
 * image preload and the launch build their settings through the same function, so both work from
 * the same folders and frame size. The resource check resolves its root the same way, and so
 * judges the folder that the run would use.
 */
#include "GameLaunch.h"

#include <filesystem>

#include "AppDelegate.h"
#include "GameFolders.h"
#include "GameMode.h"
#include "GameScene.h"
#include "engine/core/Director.h"

namespace runner {

namespace {

// A folder given in the options wins over the one found for the program.
std::string resourceRoot(const RunnerOptions& options) {
    return options.resourceRoot.empty() ? gameFolders().resources : options.resourceRoot;
}

}  // namespace

std::string resourceRootError(const RunnerOptions& options) {
    const std::filesystem::path root = resourceRoot(options);
    // With an error code the file system calls do not throw: a folder that cannot be examined is
    // reported as text like a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return "the resource folder " + root.string() +
               (std::filesystem::exists(root, error) ? " is not a folder" : " does not exist");
    }
    std::string missing;
    for (const std::string& folder : AppDelegate::searchPaths()) {
        if (!std::filesystem::is_directory(root / folder, error)) {
            // Collects all missing folders for one message: lacking "a" and "b" gives "it has no
            // a, b folder".
            missing += (missing.empty() ? "" : ", ") + folder;
        }
    }
    if (missing.empty()) return "";
    return "the resource folder " + root.string() + " is not the game's: it has no " + missing +
           " folder";
}

namespace {

LaunchSettings launchSettings(const RunnerOptions& options, engine::Renderer* renderer) {
    LaunchSettings settings;
    settings.framePixels = engine::Size(static_cast<float>(options.frameWidth),
                                        static_cast<float>(options.frameHeight));
    settings.resourceRoot = resourceRoot(options);
    // Comes from the program's own folders even when the options name another resource root.
    settings.builtResourceRoot = gameFolders().builtResources;
    settings.storeFile = options.storeFile;   // empty: the store's own file in the writable folder
    settings.renderer = renderer;
    // The automatic player draws only its screenshots; every other run draws every frame.
    settings.preloadImages = !(options.autoplay && options.screenshotDir.empty());
    settings.sharedAssetsLater = options.sharedAssetsLater;
    return settings;
}

}  // namespace

void preloadFirstScreen(const RunnerOptions& options) {
    GameLauncher::preloadFirstScreen(launchSettings(options, nullptr));
}

void launchGame(GameLauncher& launcher, const RunnerOptions& options, engine::Renderer* renderer) {
    launcher.launch(launchSettings(options, renderer));

    // Done after the launch, as there must be a scene to replace. A stage of 0 or less keeps the
    // title.
    if (options.stage > 0) {
        engine::Director::getInstance()->replaceScene(
            GameScene::sceneWithGameMode(GameModeNormal, options.stage));
    }
}

}  // namespace runner
