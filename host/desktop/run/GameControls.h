#pragma once
// What a player (or a script) can do to the running game: one finger, keys, sending the
// application to the background and back, and taking a screenshot.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/event/Touch.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

class GameControls {
public:
    explicit GameControls(engine::SdlRenderer& renderer) : renderer_(renderer) {}

    // Locations in design points, origin at the bottom-left.
    void touchDown(engine::Vec2 location);
    void touchMove(engine::Vec2 location);
    void touchUp(engine::Vec2 location);
    void tap(engine::Vec2 location);
    void key(engine::KeyCode key, bool pressed);

    // The application's lifecycle alternates; each returns false (doing nothing) when the
    // application is already where it is asked to go.
    bool enterBackground();
    bool enterForeground();

    // The game asked to end the run (the quit prompt's Quit): a script stops at that command.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Draws the game as it stands and writes it as PNG; false when the file cannot be written.
    bool saveScreenshot(const std::string& path);

    // Window pixels (origin top-left) to design points, by the view's current metrics.
    static engine::Vec2 pixelsToDesignPoints(float x, float y);

private:
    static constexpr int kTouchId = 0;   // the runner has a single finger
    engine::SdlRenderer& renderer_;
    bool inBackground_ = false;
    bool quitRequested_ = false;
};

}  // namespace runner
