#include "GameLauncher.h"

#include "AppDelegate.h"
#include "TitleLayer.h"
#include "Utils/GameViewHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ImagePreload.h"
#include "engine/scene/SpriteFrame.h"
#include "main.h"

namespace {

void useResources(const LaunchSettings& settings) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(settings.resourceRoot);
    // What the build made is found whatever folder the resources come from.
    files->setFallbackRoot(settings.builtResourceRoot);
}

}  // namespace

void GameLauncher::preloadFirstScreen(const LaunchSettings& settings) {
    useResources(settings);
    engine::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    engine::setImagePreloading(settings.preloadImages);
    // Only the image is wanted now: the frames go at once (the launch adds the sheet again, and a
    // host whose window does not open must leave nothing behind), the image stays under way.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(TitleLayer::kSheet);
    frames->removeAll();
    engine::AutoreleasePool::getInstance().drain();
}

void GameLauncher::launch(const LaunchSettings& settings) {
    shutDown();
    // Whatever ran before in this process (another launcher, a test) is gone too.
    engine::Director::reset();
    GameViewHelper::forgetBGScaleRate();
    useResources(settings);
    engine::KeyValueStore::getInstance()->setFilePath(settings.storeFile);

    engine::Director* director = engine::Director::getInstance();
    engine::RenderView* view = engine::RenderView::create(AppDelegate::kViewName, settings.framePixels);
    director->setOpenGLView(view);
    director->setRenderer(settings.renderer);
    engine::setImagePreloading(settings.preloadImages);
    engine::holdImagePreloading(true);   // until the first frame is drawn (ImagePreload.h)
    launched_ = true;

    if (!settings.startApplication) {
        AppDelegate::setUpScreen(*director);
        return;
    }
    // The desktop has no Java side: the hook ignores both of its arguments.
    nativeApplicationInit(nullptr, nullptr);
    applicationStarted_ = true;
    if (auto* game = dynamic_cast<AppDelegate*>(engine::Application::getInstance())) {
        game->setSharedAssetsLater(settings.sharedAssetsLater);
    }
    engine::Application::getInstance()->applicationDidFinishLaunching();
}

void GameLauncher::shutDown() {
    if (!launched_) return;
    // The renderer is still there while the scenes go, for nodes that give back their textures.
    engine::Director::reset();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::setImagePreloading(false);
    engine::dropPreloadedImages();
    // On a phone the application object lives until the process dies; here the run ends cleanly.
    if (applicationStarted_) delete engine::Application::getInstance();
    GameViewHelper::forgetBGScaleRate();
    launched_ = false;
    applicationStarted_ = false;
}
