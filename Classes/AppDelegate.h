#pragma once
// The game's application object: sets up the view, search paths and first scene at launch, and
// pauses and resumes the game, the engine and the sound around the background.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Geometry.h"

namespace engine {
class Director;
}

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "Quorin Game";
    // The design resolution: the width is kept and the height follows the screen's shape.
    static constexpr engine::Size kPortraitDesignSize{320, 480};
    static constexpr engine::Size kLandscapeDesignSize{480, 320};

    // The longest shape the screens are made for, long side to short side: a 22:9 phone. Every
    // stage is proved playable up to it (the stage tool); a longer frame would leave the board
    // too little height (or width) for a finger.
    static constexpr float kLongestFrameLong = 22.0f;
    static constexpr float kLongestFrameShort = 9.0f;

    // The part of a frame the game is shown in: the frame itself, or for a longer frame the
    // largest centred part of the longest shape, with bars on the two sides left.
    static engine::Size shownFrameSize(engine::Size frame);

    // The content scale and the design resolution for the frame of the director's view: the base
    // size of its orientation at a fixed width. A frame longer than the screens are made for is
    // narrowed to its shown part, which the host centres in what it draws on, with bars.
    static void setUpScreen(engine::Director& director);

    // The folders of the resource root that the game finds its files in, in search order.
    static const std::vector<std::string>& searchPaths();

    // The music, the effects and the sheets that every screen shares, preloaded at the launch. A
    // host that brings them after the first frame (a browser loading them in the background)
    // launches with setSharedAssetsLater and calls this once they are there.
    static void preloadSharedAssets();
    // The same one at a time, in the same order (music, effects, sheets), for a host that spreads
    // them over frames: how many there are, and the one at `index` (nothing past the last).
    static size_t sharedAssetCount();
    static void preloadSharedAsset(size_t index);

    AppDelegate() = default;
    ~AppDelegate() override = default;

    void setSharedAssetsLater(bool later) { sharedAssetsLater_ = later; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool sharedAssetsLater_ = false;
};
