#pragma once
// Turns the window's events into the game's input: the left mouse button or one finger is the
// single touch, Escape and the Android back key are the back key, Enter, Space, Backspace, P, R and
// U are the game's keys (Enter answers a prompt; the others pause, undo and restart a stage),
// minimising the window or moving the focus away sends the application to the background, and
// restoring it or giving it the focus again brings it back. With --record, each goes into
// the recording too. F11 and Alt+Enter switch the window to fullscreen and back; they are the
// window's, not the game's. Positions go through the window's current fit (WindowFit.h), so a click
// lands on the same thing at any window size.
#include <SDL_events.h>

#include <cstdint>

#include "FullscreenSwitch.h"
#include "engine/core/Geometry.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
}

namespace runner {

class GameControls;
class InputRecorder;

class WindowInput {
public:
    WindowInput(GameControls& controls, InputRecorder* recorder, SDL_Window* window,
                const engine::SdlRenderer& renderer)
        : controls_(controls), recorder_(recorder), window_(window), renderer_(renderer),
          fullscreen_(window) {}

    // False when the event asks to quit (the window was closed).
    bool handle(const SDL_Event& event);

    void toggleFullscreen() { fullscreen_.toggle(); }
    bool isFullscreen() const { return fullscreen_.isOn(); }

    // True once after the window was resized or uncovered: a stopped game (in the background)
    // draws its picture again at the new size.
    bool takeRedrawRequest();

    // True once the window has had the keyboard focus for a frame. SDL drops a click that comes
    // within moments of the window gaining focus, taking it for the click that only activated the
    // window; and where no window manager runs, SDL focuses its own window as it shows it, so a
    // click that waited in the queue for the runner's first look at its events is lost.
    bool takesClicks() const;

private:
    enum class Holder { None, Mouse, Finger };
    void press(engine::Vec2 location, Holder holder);
    void drag(engine::Vec2 location);
    void release(engine::Vec2 location);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    unsigned currentFrame() const;
    // A window position (SDL's window coordinates) or a finger's (0 to 1 across the window) in
    // design points.
    engine::Vec2 windowToDesign(float windowX, float windowY) const;
    engine::Vec2 fingerToDesign(float shareX, float shareY) const;

    GameControls& controls_;
    InputRecorder* recorder_;
    SDL_Window* window_;
    const engine::SdlRenderer& renderer_;
    FullscreenSwitch fullscreen_;
    bool redrawRequested_ = false;
    bool focused_ = false;
    Uint32 focusedAt_ = 0;           // SDL's ticks when the focus came
    Holder holder_ = Holder::None;   // who has the touch: the runner has a single finger
    SDL_FingerID finger_ = 0;
};

}  // namespace runner
