#pragma once
// Fullscreen the desktop's way: the window covers its display at the desktop's own resolution and
// the game's picture scales into it. A window manager does this on request; an X server without
// one (a kiosk, a test's Xvfb) honours no such request, so there the window is made borderless and
// laid over the display by hand, and put back where it was on the way out.
#include <SDL_rect.h>

struct SDL_Window;

namespace runner {

class FullscreenSwitch {
public:
    explicit FullscreenSwitch(SDL_Window* window) : window_(window) {}
    void toggle();
    bool isOn() const { return on_; }

private:
    SDL_Window* window_;
    bool on_ = false;
    bool byHand_ = false;     // the current fullscreen was made without a window manager
    SDL_Rect windowed_{};     // where the window was before, for the way back by hand
};

}  // namespace runner
