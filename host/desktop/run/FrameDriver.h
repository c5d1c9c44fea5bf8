#pragma once
// Drawing one frame of the game into the runner's renderer.
#include "FrameRate.h"
#include "WindowFit.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

// How the view's frame fits the renderer's output now: the whole output headless, a picture with
// bars in a window that has been resized.
PictureFit currentFit(const engine::SdlRenderer& renderer);

// The renderer follows the view's metrics (the game sets the design resolution at launch) scaled by
// the fit, clears to its background colour, and the director steps one frame and draws it.
void stepFrame(engine::SdlRenderer& renderer);

// Draws the running scene as it stands, without advancing time: what a screenshot shows.
void redrawFrame(engine::SdlRenderer& renderer);

}  // namespace runner
