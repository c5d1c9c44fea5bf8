#pragma once
// The runner steps the game by frames of one fixed length, in a window as headless, so that a
// script's waits and a recorded session come out frame for frame.
namespace runner {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

}  // namespace runner
