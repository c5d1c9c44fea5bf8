/*
 * Switches a window between windowed and fullscreen by one of two routes. Each switch to
 * fullscreen first asks whether a window manager is present: with one, SDL's desktop fullscreen
 * does the work; without one, the window's place is saved and it is stretched over its display.
 */
#include "FullscreenSwitch.h"

#include <SDL_syswm.h>
#include <SDL_video.h>

namespace runner {

namespace {

// Whether something honours a window's request to go fullscreen. Only X11 can lack a window
// manager; an EWMH one announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
bool hasWindowManager(SDL_Window* window) {
#if STROKELANDER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Where the window system cannot be queried or is not X11, the ordinary request is used.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True means look up only: an atom that no client has ever created comes back as None, so no
    // manager has announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &remaining, &data);
    const bool announced = status == Success && data && count == 1;
    if (data) XFree(data);
    return announced;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

void FullscreenSwitch::toggle() {
    if (on_) {
        if (byHand_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        on_ = false;
        return;
    }
    // Remembered until the way back, which has to undo the same route.
    byHand_ = !hasWindowManager(window_);
    if (!byHand_) {
        // A refused request leaves on_ false, so the next toggle tries to enter again.
        on_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    // Taken before the border and size change, since these values are what the way back restores.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    on_ = true;
}

}  // namespace runner
