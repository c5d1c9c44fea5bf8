#pragma once
// The game's application object: sets up the view, search paths and first scene at launch, and
// pauses and resumes the game, the engine and the sound around the background.
#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
