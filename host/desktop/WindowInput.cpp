/*
 * Sorts SDL's events into touches, back key presses and background changes for the game's
 * controls. `holder_` says whether the mouse or a finger owns the single touch: press takes it,
 * release frees it, and input from another source is ignored in between. Positions are converted
 * from window pixels to design points before they reach the recorder and the controls, so a
 * recording does not depend on the window's pixels.
 */
#include "WindowInput.h"

#include "GameControls.h"
#include "InputRecorder.h"
#include "engine/core/Director.h"

namespace runner {

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The one case that returns false; events that are ignored return true as well.
            return false;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        // SDL also reports fingers as a mouse (which == SDL_TOUCH_MOUSEID); they are taken as
        // fingers below, not twice.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                holder_ == Holder::None) {
                press(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                      Holder::Mouse);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the mouse holds the touch, so moving it without a press
            // does nothing.
            if (holder_ == Holder::Mouse) {
                drag(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && holder_ == Holder::Mouse) {
                release(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            if (holder_ == Holder::None) {
                // The id is kept so that the motion and lifting of a second finger are not taken
                // for this one's.
                finger_ = event.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, unlike the mouse's
                // pixels: 0.5 in a window 540 wide is pixel 270.
                press(event.tfinger.x * width_, event.tfinger.y * height_, Holder::Finger);
            }
            break;
        case SDL_FINGERMOTION:
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                drag(event.tfinger.x * width_, event.tfinger.y * height_);
            }
            break;
        case SDL_FINGERUP:
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                release(event.tfinger.x * width_, event.tfinger.y * height_);
            }
            break;
        default:
            break;
    }
    return true;
}

// Recorded events are stamped with the director's frame count rather than with real time, which is
// what the recorder turns into waits.
unsigned WindowInput::currentFrame() const {
    return engine::Director::getInstance()->getTotalFrames();
}

void WindowInput::press(float pixelX, float pixelY, Holder holder) {
    holder_ = holder;
    const engine::Vec2 location = GameControls::pixelsToDesignPoints(pixelX, pixelY);
    // The line is recorded before the game acts on the touch.
    if (recorder_) recorder_->touch("down", location, currentFrame());
    controls_.touchDown(location);
}

void WindowInput::drag(float pixelX, float pixelY) {
    const engine::Vec2 location = GameControls::pixelsToDesignPoints(pixelX, pixelY);
    if (recorder_) recorder_->touch("move", location, currentFrame());
    controls_.touchMove(location);
}

void WindowInput::release(float pixelX, float pixelY) {
    // Frees the touch, so the next press may come from either the mouse or a finger.
    holder_ = Holder::None;
    const engine::Vec2 location = GameControls::pixelsToDesignPoints(pixelX, pixelY);
    if (recorder_) recorder_->touch("up", location, currentFrame());
    controls_.touchUp(location);
}

void WindowInput::handleWindowEvent(const SDL_WindowEvent& event) {
    // The controls are asked only when the event matches, and the change is recorded only if they
    // return true.
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && controls_.enterBackground()) {
        if (recorder_) recorder_->command("background", currentFrame());
    } else if (event.event == SDL_WINDOWEVENT_RESTORED && controls_.enterForeground()) {
        if (recorder_) recorder_->command("foreground", currentFrame());
    }
}

void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // A held key sends repeated key-down events; only the first press and the release pass.
    if (event.repeat || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) return;
    const bool pressed = event.type == SDL_KEYDOWN;
    controls_.backKey(pressed);
    // A script's `key back` is a press and a release together; the game answers the release.
    if (!pressed && recorder_) recorder_->command("key back", currentFrame());
}

}  // namespace runner
