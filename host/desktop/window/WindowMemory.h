#pragma once
// The window's size, place and fullscreen state between runs. They belong to this desktop, not to
// the game's progress, so they are kept in the XDG config folder and not in the game's store:
// "$XDG_CONFIG_HOME/strokelander/window.txt" (~/.config/strokelander/window.txt without it),
//     # strokelander window v1
//     size 900 600
//     position 120 80
//     fullscreen false
// A file that cannot be read, or a line that makes no sense, is logged and left out: the window
// then opens as on a first run. What is saved is the windowed size and place (those before
// fullscreen, when the run ends in fullscreen), so that leaving fullscreen next time goes back there.
#include <optional>
#include <string>

#include <SDL_rect.h>

struct SDL_Window;

namespace runner {

struct WindowPlacement {
    int width = 0, height = 0;
    std::optional<SDL_Point> position;   // none: centred, as on a first run
    bool fullscreen = false;
};

// The file; "" when neither XDG_CONFIG_HOME nor HOME says where the config folder is.
std::string windowPlacementFile();
// Nothing when the text holds no usable size.
std::optional<WindowPlacement> parseWindowPlacement(const std::string& text);
std::string formatWindowPlacement(const WindowPlacement& placement);

// The saved placement made to fit this desktop: the size at least `minimum` and within the
// usable area, the place dropped where the window's middle would be on no display.
WindowPlacement fitToDisplays(WindowPlacement saved, SDL_Point minimum);

class WindowMemory {
public:
    // What the last run left in windowPlacementFile(); nothing on a first run.
    static std::optional<WindowPlacement> load();
    // Once a frame: the window as it is now, kept unless it is minimised; its windowed size and
    // place are not taken while it is fullscreen.
    void track(SDL_Window* window, bool fullscreen);
    // Writes what was tracked; false (logged) when it cannot be written.
    bool save() const;

private:
    std::optional<WindowPlacement> last_;
};

}  // namespace runner
