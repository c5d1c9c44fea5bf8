#pragma once
// What the simulated player acts on: a touch screen with a frame clock. The headless runner's is
// the game's own dispatcher over the off-screen renderer (HeadlessTouchScreen); the web page's
// sends each touch as a browser event to the page's canvas.
#include <string>

#include "engine/core/Geometry.h"

namespace runner {

class TouchScreen {
public:
    virtual ~TouchScreen() = default;
    // Locations in design points, origin at the bottom-left.
    virtual void touchDown(engine::Vec2 location) = 0;
    virtual void touchMove(engine::Vec2 location) = 0;
    virtual void touchUp(engine::Vec2 location) = 0;
    virtual void step() = 0;                                      // one frame of 1/60 s
    virtual bool saveScreenshot(const std::string& path) = 0;     // the screen as it stands, PNG
};

}  // namespace runner
