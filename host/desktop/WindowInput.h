#pragma once
// Turns the window's events into the game's input: the left mouse button or one finger is the
// single touch, Escape and the Android back key are the back key, minimising the window sends the
// application to the background and restoring it brings it back. With --record, each goes into
// the recording too.
#include <SDL_events.h>

#include <cstdint>

namespace runner {

class GameControls;
class InputRecorder;

class WindowInput {
public:
    WindowInput(GameControls& controls, InputRecorder* recorder, int windowWidth, int windowHeight)
        : controls_(controls), recorder_(recorder), width_(windowWidth), height_(windowHeight) {}

    // False when the event asks to quit (the window was closed).
    bool handle(const SDL_Event& event);

private:
    enum class Holder { None, Mouse, Finger };
    void press(float pixelX, float pixelY, Holder holder);
    void drag(float pixelX, float pixelY);
    void release(float pixelX, float pixelY);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    unsigned currentFrame() const;

    GameControls& controls_;
    InputRecorder* recorder_;
    int width_, height_;
    Holder holder_ = Holder::None;   // who has the touch: the runner has a single finger
    SDL_FingerID finger_ = 0;
};

}  // namespace runner
