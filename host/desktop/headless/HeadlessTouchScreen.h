#pragma once
// The headless runner's touch screen: touches go to the game's dispatcher through the runner's
// controls, and frames are stepped on the off-screen renderer.
#include "TouchScreen.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

class GameControls;

class HeadlessTouchScreen : public TouchScreen {
public:
    // Unless `drawEveryFrame`, frames are stepped without drawing (the director keeps no renderer)
    // and only screenshots draw: a long play then costs little more than the game's own logic.
    HeadlessTouchScreen(GameControls& controls, engine::SdlRenderer& renderer, bool drawEveryFrame);

    void touchDown(engine::Vec2 location) override;
    void touchMove(engine::Vec2 location) override;
    void touchUp(engine::Vec2 location) override;
    void step() override;
    bool saveScreenshot(const std::string& path) override;

private:
    GameControls& controls_;
    engine::SdlRenderer& renderer_;
    bool drawEveryFrame_;
};

}  // namespace runner
