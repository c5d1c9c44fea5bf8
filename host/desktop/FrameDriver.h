#pragma once
// Drawing one frame of the game into the runner's renderer.
namespace engine {
class SdlRenderer;
}

namespace runner {

// The runner always steps the game by frames of this length, in a window as headless, so that a
// recorded session replays frame for frame.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The renderer follows the view's metrics (the game sets the design resolution at launch), clears
// to its background colour, and the director steps one frame and draws it.
void stepFrame(engine::SdlRenderer& renderer);

// Draws the running scene as it stands, without advancing time: what a screenshot shows.
void redrawFrame(engine::SdlRenderer& renderer);

}  // namespace runner
