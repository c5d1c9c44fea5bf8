#pragma once
// The page's touch screen for the simulated player: each touch goes out as a browser touch event
// on the game's canvas, so that it comes back in through the page's own input handling, as a
// finger's would; frames are stepped without drawing.
#include "TouchScreen.h"

namespace web {

class PageTouchScreen : public runner::TouchScreen {
public:
    void touchDown(engine::Vec2 location) override;
    void touchMove(engine::Vec2 location) override;
    void touchUp(engine::Vec2 location) override;
    void step() override;
    bool saveScreenshot(const std::string& path) override;   // the page takes none: false
};

}  // namespace web
