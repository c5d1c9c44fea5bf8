/*
 * Feeds SDL events into the game's controls and, when there is a recorder, into the recording.
 * Pointer positions are converted to design points and go through press, drag and release, while
 * holder_ names the one pointer that may continue the touch. Key and window events have handlers
 * of their own, which also leave a redraw request and the focus state behind. The main loop reads
 * those through takeRedrawRequest and takesClicks once it has passed its waiting events to handle.
 */
#include "WindowInput.h"

#include <SDL_timer.h>

#include "FrameDriver.h"
#include "FrameRate.h"
#include "GameControls.h"
#include "InputRecorder.h"
#include "Script.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/render/SdlRenderer.h"

namespace runner {

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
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
            // A press counts only while nobody holds the touch, so a click made during a finger's
            // touch is dropped and cannot start a second one.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                holder_ == Holder::None) {
                press(windowToDesign(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)),
                      Holder::Mouse);
            }
            break;
        case SDL_MOUSEMOTION:
            // No button test is needed here: only a left press makes the mouse the holder, so
            // plain hovering is ignored.
            if (holder_ == Holder::Mouse) {
                drag(windowToDesign(static_cast<float>(event.motion.x),
                                    static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken finds another holder, or none, and is dropped as
            // well; the game gets no release without its press.
            if (event.button.button == SDL_BUTTON_LEFT && holder_ == Holder::Mouse) {
                release(windowToDesign(static_cast<float>(event.button.x),
                                       static_cast<float>(event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            if (holder_ == Holder::None) {
                // The id is kept so that further fingers laid on the screen can neither move nor
                // end this touch.
                finger_ = event.tfinger.fingerId;
                press(fingerToDesign(event.tfinger.x, event.tfinger.y), Holder::Finger);
            }
            break;
        case SDL_FINGERMOTION:
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                drag(fingerToDesign(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                release(fingerToDesign(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;
    }
    return true;
}

unsigned WindowInput::currentFrame() const {
    return engine::Director::getInstance()->getTotalFrames();
}

bool WindowInput::takeRedrawRequest() {
    // Reading clears the request, so several resize events handled before one call lead to a
    // single redraw.
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
}

bool WindowInput::takesClicks() const {
    // A frame is longer than the moment SDL gives the activating click.
    constexpr Uint32 kFrameMilliseconds = 1000 / kFramesPerSecond + 1;
    // The + 1 makes up for the integer division: at 60 frames a second, 1000 / 60 + 1 gives 17 ms
    // where a frame lasts 16.7. SDL_TICKS_PASSED compares by signed difference, so the test holds
    // when SDL's 32-bit tick count wraps round.
    return focused_ && SDL_TICKS_PASSED(SDL_GetTicks(), focusedAt_ + kFrameMilliseconds);
}

engine::Vec2 WindowInput::windowToDesign(float windowX, float windowY) const {
    // On a high-DPI screen the drawable has more pixels than the window has coordinates.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Window coordinates are stretched to output pixels before the fit is undone. With a window
    // 450 wide and an output 900 wide, x = 100 becomes 200. A window side of 0 would divide by
    // zero, so the coordinate is then taken as it is.
    const float outputX = windowWidth > 0 ? windowX * renderer_.getOutputWidth() / windowWidth : windowX;
    const float outputY =
        windowHeight > 0 ? windowY * renderer_.getOutputHeight() / windowHeight : windowY;
    const FramePoint frame = outputToFrame(currentFit(renderer_), outputX, outputY);
    return GameControls::pixelsToDesignPoints(frame.x, frame.y);
}

engine::Vec2 WindowInput::fingerToDesign(float shareX, float shareY) const {
    // SDL gives a finger's place as a share of the window, so it is multiplied by the output size
    // directly: 0.5 across an output 900 wide is pixel 450. The window's own size is not needed.
    const FramePoint frame = outputToFrame(currentFit(renderer_),
                                           shareX * static_cast<float>(renderer_.getOutputWidth()),
                                           shareY * static_cast<float>(renderer_.getOutputHeight()));
    return GameControls::pixelsToDesignPoints(frame.x, frame.y);
}

void WindowInput::press(engine::Vec2 location, Holder holder) {
    // From here until release, handle passes on motion from this holder only. For a finger,
    // finger_ must already be set.
    holder_ = holder;
    if (recorder_) recorder_->touch("down", location, currentFrame());
    controls_.touchDown(location);
}

void WindowInput::drag(engine::Vec2 location) {
    if (recorder_) recorder_->touch("move", location, currentFrame());
    controls_.touchMove(location);
}

void WindowInput::release(engine::Vec2 location) {
    holder_ = Holder::None;
    if (recorder_) recorder_->touch("up", location, currentFrame());
    controls_.touchUp(location);
}

void WindowInput::handleWindowEvent(const SDL_WindowEvent& event) {
    // EXPOSED counts as well as a new size, because an uncovered window may have lost its picture
    // though its size is the same.
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_EXPOSED) {
        redrawRequested_ = true;
    }
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
        // Each gain of focus starts the wait in takesClicks afresh.
        focusedAt_ = SDL_GetTicks();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
    }
    // A window that is not looked at plays on no more than a phone in the background does: the
    // music stops, and a stage under way waits paused for the player's return.
    const bool leaves = event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_FOCUS_LOST;
    const bool returns = event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    // One minimise can bring both a MINIMIZED and a FOCUS_LOST event. The trace and the recording
    // follow the controls' answer and not the event, so a call that returns false leaves no line
    // in either.
    if (leaves && controls_.enterBackground()) {
        engine::trace::emit("window background");
        if (recorder_) recorder_->command("background", currentFrame());
    } else if (returns && controls_.enterForeground()) {
        engine::trace::emit("window foreground");
        if (recorder_) recorder_->command("foreground", currentFrame());
    }
}

namespace {

// The desktop keys the game answers; every other key is the window's or nobody's.
engine::KeyCode gameKey(SDL_Keycode key) {
    // These are keycodes, which follow the keyboard's layout: P, R and U are found by their letter
    // and not by their place on the keyboard.
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::KeyCode::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::KeyCode::ENTER;
        case SDLK_SPACE: return engine::KeyCode::SPACE;
        case SDLK_BACKSPACE: return engine::KeyCode::BACKSPACE;
        case SDLK_p: return engine::KeyCode::KEY_P;
        case SDLK_r: return engine::KeyCode::KEY_R;
        case SDLK_u: return engine::KeyCode::KEY_U;
        default: return engine::KeyCode::NONE;
    }
}

}  // namespace

void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
        // Holding the key down sends repeated KEYDOWN events, which would flip the window back and
        // forth; only the first one switches.
        if (event.type == SDL_KEYDOWN && !event.repeat) {
            fullscreen_.toggle();
            redrawRequested_ = true;
        }
        // This also swallows the repeats and the release, so F11 or Enter with Alt held does not
        // go on to the game.
        return;
    }
    const engine::KeyCode game = gameKey(key);
    // With Ctrl or Alt held a key is a shortcut of the desktop's, not the game's.
    if (event.repeat || game == engine::KeyCode::NONE || (event.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
        return;
    }
    const bool pressed = event.type == SDL_KEYDOWN;
    controls_.key(game, pressed);
    // A script's `key NAME` is a press and a release together; the game answers the release.
    if (!pressed && recorder_) recorder_->command(("key " + scriptKeyName(game)).c_str(), currentFrame());
}

}  // namespace runner
