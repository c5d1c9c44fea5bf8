#pragma once
// Drawing one frame of the game into the runner's renderer.
#include "FrameRate.h"

namespace engine {
class SdlRenderer;
}

namespace runner {

// The renderer follows the view's metrics (the game sets the design resolution at launch), clears
// to its background colour, and the director steps one frame and draws it.
void stepFrame(engine::SdlRenderer& renderer);

// Draws the running scene as it stands, without advancing time: what a screenshot shows.
void redrawFrame(engine::SdlRenderer& renderer);

}  // namespace runner
