#pragma once
// Brings the game up the way a phone's glue does and takes it down again: the one way that every
// host of the game in this repository starts it (the desktop runner in a window or headless, the
// benchmarks, the test fixtures). The render view gets the frame, the director the renderer, the
// file lookup the resource roots and the key-value store its file; then the application launches,
// or, for tests that build one screen by hand, only the screen is set up as the launch sets it.
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Renderer;
}

struct LaunchSettings {
    engine::Size framePixels{540, 960};      // landscape when the width is at least the height
    std::string resourceRoot;                // the folder of the search paths
    std::string builtResourceRoot;           // what the build made (the TrueType font); empty: none
    std::string storeFile;                   // the key-value store's file
    engine::Renderer* renderer = nullptr;    // a window's or an off-screen one; nullptr: not drawn
    // Sheets decode their images on worker threads as they are added (ImagePreload.h): for runs
    // that draw, whether the renderer comes with the launch or just after it.
    bool preloadImages = false;
    // The whole launch (the native-initialisation hook, then the application's: the title scene,
    // the preloads, the window size for the host), or only the screen's metrics.
    bool startApplication = true;
    // The shared sounds and sheets are not there yet: the host calls AppDelegate::preloadSharedAssets
    // when they are.
    bool sharedAssetsLater = false;
};

class GameLauncher {
public:
    GameLauncher() = default;
    ~GameLauncher() { shutDown(); }
    GameLauncher(const GameLauncher&) = delete;
    GameLauncher& operator=(const GameLauncher&) = delete;

    // A game already up is taken down first, and the engine reset: every launch is a fresh start.
    void launch(const LaunchSettings& settings);
    // Starts decoding the first screen's images on worker threads before the launch, for a host
    // that has something slow to do first (a window to open); the launch then finds them decoded.
    static void preloadFirstScreen(const LaunchSettings& settings);
    // Tears the director down and frees the application, so that nothing of this run is left for
    // the next (its screens must measure the new window); the renderer may go after this.
    void shutDown();
    bool isLaunched() const { return launched_; }

private:
    bool launched_ = false;
    bool applicationStarted_ = false;
};
