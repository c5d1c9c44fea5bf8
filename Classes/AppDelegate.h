#pragma once
// The game's application object: sets up the view, search paths and first scene at launch, and
// pauses and resumes the game, the engine and the sound around the background.
#include "engine/core/Application.h"

namespace engine {
class Director;
}

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kViewName = "Quorin Game";

    // The content scale and the design resolution for the frame of the director's view: the base
    // size of its orientation at a fixed width.
    static void setUpScreen(engine::Director& director);

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
