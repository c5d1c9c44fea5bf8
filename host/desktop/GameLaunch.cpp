#include "GameLaunch.h"

#include "GameMode.h"
#include "GameScene.h"
#include "Utils/GameViewHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "main.h"

namespace runner {

namespace {

constexpr const char* kViewName = "Quorin Game";
constexpr const char* kStoreFileName = "store.txt";

std::string defaultStoreFile() {
    std::string directory = engine::FileUtils::getInstance()->getWritablePath();
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory + kStoreFileName;
}

}  // namespace

void launchGame(const RunnerOptions& options, engine::Renderer* renderer) {
    engine::FileUtils::getInstance()->setResourceRoot(
        options.resourceRoot.empty() ? STROKELANDER_DEFAULT_RESOURCES : options.resourceRoot);
    // What the build made (the TrueType font) is found whatever folder the resources come from.
    engine::FileUtils::getInstance()->setFallbackRoot(STROKELANDER_BUILT_RESOURCES);
    engine::KeyValueStore::getInstance()->setFilePath(
        options.storeFile.empty() ? defaultStoreFile() : options.storeFile);

    engine::Director* director = engine::Director::getInstance();
    engine::RenderView* view = engine::RenderView::create(
        kViewName, engine::Size(static_cast<float>(options.frameWidth),
                                static_cast<float>(options.frameHeight)));
    director->setOpenGLView(view);
    director->setRenderer(renderer);

    // The desktop has no Java side: the hook ignores both of its arguments.
    nativeApplicationInit(nullptr, nullptr);
    engine::Application::getInstance()->applicationDidFinishLaunching();

    if (options.stage > 0) {
        director->replaceScene(GameScene::sceneWithGameMode(GameModeNormal, options.stage));
    }
}

void shutDownGame() {
    // The renderer is still there while the scenes go, for nodes that give back their textures.
    engine::Director::reset();
    engine::Director::getInstance()->setRenderer(nullptr);
    // On a phone the application object lives until the process dies; here the run ends cleanly,
    // and the next launch in this process (the tour turns the phone) is a new start: its screens
    // must measure the new window, not the kept one.
    delete engine::Application::getInstance();
    GameViewHelper::forgetBGScaleRate();
}

}  // namespace runner
