/*
 * Brings the game up at launch and carries it in and out of the background. At launch the order
 * matters: the view must exist before its frame is measured, and the design resolution and search
 * paths are set before the title scene is built. The shared music, effects and sheets are
 * preloaded after that, unless the host has put it off. On the way to the background a game in
 * progress is paused first, then the director and the sound; on the way back the same test of the
 * game decides whether they resume.
 */
#include "AppDelegate.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "GameScene.h"
#include "HostBridge.h"
#include "SoundManager.h"
#include "TitleLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// The frame of a view the host did not create itself: a portrait phone screen.
constexpr engine::Size kFallbackFrameSize{640, 960};

// preloadSharedAsset numbers the three tables as one run: 0 to 2 for the music, 3 to 10 for the
// effects, 11 to 15 for the sheets. An added entry shifts the numbers after it.
const char* const kMusic[] = {SoundFile::InGameMusic, SoundFile::ResultMusic, SoundFile::TitleMusic};
const char* const kEffects[] = {
    SoundFile::Enter, SoundFile::Jump, SoundFile::Coin, SoundFile::ClearJingle,
    SoundFile::Back,  SoundFile::ClearJingle, SoundFile::Back, SoundFile::Coin,
};
const char* const kSheets[] = {
    "main_gameimage.plist", "ending_gameimage.plist", "ending_effect_4.plist", "help_gameimage.plist",
    "main_sideways.plist",
};

// A game whose play has begun and not ended: it goes to the background behind its pause overlay.
bool isGameInProgress(const GameScene* game) {
    // Without a game scene the answer is no, so callers can pass the shared scene unchecked.
    return game && game->getIsGameStart() && !game->getIsGameOver();
}

}  // namespace

engine::Size AppDelegate::shownFrameSize(engine::Size frame) {
    const double w = frame.width;
    const double h = frame.height;
    // Whole pixels, rounded down, so that the shown part never reaches past the frame; compared
    // in products, so that a 2640 x 1080 frame, exactly 22:9, stays whole.
    if (w * kLongestFrameShort > h * kLongestFrameLong) {
        // A frame of 2700 x 1000 compares 24300 with 22000, so its width becomes floor(1000 * 22 /
        // 9) = 2444 and its height stays.
        return {static_cast<float>(std::floor(h * kLongestFrameLong / kLongestFrameShort)), frame.height};
    }
    if (h * kLongestFrameShort > w * kLongestFrameLong) {
        return {frame.width, static_cast<float>(std::floor(w * kLongestFrameLong / kLongestFrameShort))};
    }
    return frame;
}

void AppDelegate::setUpScreen(engine::Director& director) {
    engine::RenderView* view = director.getOpenGLView();
    const engine::Size frame = shownFrameSize(view->getFrameSize());
    if (frame.width != view->getFrameSize().width || frame.height != view->getFrameSize().height) {
        // Logged before the new size is set, while the view still reports the full frame.
        engine::logPrint(engine::LogPriority::Info, "AppDelegate",
                         "frame %g x %g is longer than 22:9: shown as %g x %g between bars",
                         view->getFrameSize().width, view->getFrameSize().height, frame.width,
                         frame.height);
        view->setFrameSize(frame);
    }
    // Judged on the shown frame; a square one counts as landscape.
    const bool landscape = frame.width >= frame.height;
    const engine::Size design = landscape ? kLandscapeDesignSize : kPortraitDesignSize;
    // The factor comes to 2 either way: 640 / 320 sideways, 960 / 480 upright.
    director.setContentScaleFactor((landscape ? 640.0f : 960.0f) / design.height);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::FixedWidth);
}

const std::vector<std::string>& AppDelegate::searchPaths() {
    static const std::vector<std::string> paths = {"particle", "images", "data", "fonts", "sounds"};
    return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::RenderView::create(kViewName, kFallbackFrameSize));
    }
    director->setAnimationInterval(1.0 / 60.0);
    setUpScreen(*director);
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths());

    const engine::Size window = director->getWinSize();
    engine::logPrint(engine::LogPriority::Debug, "AppDelegate", "windowSize %f x %f", window.width,
                     window.height);
    setWindowSize(window.width, window.height);

    director->runWithScene(TitleLayer::scene());
    if (!sharedAssetsLater_) preloadSharedAssets();
    return true;
}

size_t AppDelegate::sharedAssetCount() { return std::size(kMusic) + std::size(kEffects) + std::size(kSheets); }

// Takes the length of each table passed over off the index. Index 12 becomes 9 after the music and
// 1 after the effects, which is the second sheet; 16 becomes 5 at the sheets and loads nothing.
void AppDelegate::preloadSharedAsset(size_t index) {
    if (index < std::size(kMusic)) {
        engine::AudioEngine::getInstance()->preloadBackgroundMusic(kMusic[index]);
    } else if (index -= std::size(kMusic); index < std::size(kEffects)) {
        engine::AudioEngine::getInstance()->preloadEffect(kEffects[index]);
    } else if (index -= std::size(kEffects); index < std::size(kSheets)) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheets[index]);
    }
}

void AppDelegate::preloadSharedAssets() {
    for (size_t index = 0; index < sharedAssetCount(); ++index) preloadSharedAsset(index);
}

void AppDelegate::applicationDidEnterBackground() {
    GameScene* game = GameScene::sharedGameScene();
    if (isGameInProgress(game)) game->pauseGame();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    SoundManager::getInstance()->pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    // A game in progress stays paused, silent, under its overlay until the player leaves it.
    if (isGameInProgress(GameScene::sharedGameScene())) {
        director->pause();
    } else {
        director->resume();
        SoundManager::getInstance()->resumeAll();
    }
    // The background stopped the animation in either case, so it starts again even while the
    // director stays paused.
    director->startAnimation();
    reportFlurryWithEvent("WillEnterForeground");
}
