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
// A frame drawn with no change marked (engine/core/DrawnChange.h) must repeat the last one: one
// that does not is a setter that forgot the mark, which a window would show stale, and fails a check.
void stepFrame(engine::SdlRenderer& renderer);

// A window's frame: the director steps one frame but draws it only when something drawn may have
// changed or `redraw` asks for it; the window still shows the last frame drawn. True when drawn.
bool stepWindowFrame(engine::SdlRenderer& renderer, bool redraw);

// Draws the running scene as it stands, without advancing time: what a screenshot shows.
void redrawFrame(engine::SdlRenderer& renderer);

}  // namespace runner
