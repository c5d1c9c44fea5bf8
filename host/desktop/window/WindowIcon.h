#pragma once
// The window's icon (its title bar, the task switcher) from the application icon's PNG.
#include <string>

struct SDL_Window;

namespace runner {

// A picture that cannot be read is logged and the window keeps the desktop's default icon.
void setWindowIcon(SDL_Window* window, const std::string& pngPath);

}  // namespace runner
