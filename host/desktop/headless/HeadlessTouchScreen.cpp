/*
 * Forwards touches to GameControls and advances the game one fixed step of kFrameSeconds at a
 * time, with or without drawing it.
 */
#include "HeadlessTouchScreen.h"

#include "FrameDriver.h"
#include "GameControls.h"
#include "engine/core/Director.h"

namespace runner {

HeadlessTouchScreen::HeadlessTouchScreen(GameControls& controls, engine::SdlRenderer& renderer,
                                         bool drawEveryFrame)
    : controls_(controls), renderer_(renderer), drawEveryFrame_(drawEveryFrame) {
    // With the renderer detached, the steps below pass time only. renderer_ is not used for
    // stepping then, and screenshots still work because GameControls draws through its own
    // reference.
    if (!drawEveryFrame_) engine::Director::getInstance()->setRenderer(nullptr);
}

void HeadlessTouchScreen::touchDown(engine::Vec2 location) { controls_.touchDown(location); }
void HeadlessTouchScreen::touchMove(engine::Vec2 location) { controls_.touchMove(location); }
void HeadlessTouchScreen::touchUp(engine::Vec2 location) { controls_.touchUp(location); }

void HeadlessTouchScreen::step() {
    if (drawEveryFrame_) {
        stepFrame(renderer_);
    } else {
        // Same time step as the drawing branch, so the game's clock runs alike in both modes.
        engine::Director::getInstance()->stepFrame(kFrameSeconds);
    }
}

bool HeadlessTouchScreen::saveScreenshot(const std::string& path) { return controls_.saveScreenshot(path); }

}  // namespace runner
