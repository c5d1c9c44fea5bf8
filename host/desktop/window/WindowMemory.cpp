/*
 * Carries a window's size, place and fullscreen state from one run to the next in a small text
 * file. At the start, load reads and parses the file, and fitToDisplays adjusts the result to the
 * displays SDL reports, so SDL's video must be running by then. During the run, track refreshes
 * last_, which save turns back into text at the end. Reading does not fill last_: until track has
 * taken a window, save has nothing to write.
 */
#include "WindowMemory.h"

#include <SDL_video.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileWrite.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLogTag = "WindowMemory";
constexpr const char* kHeader = "# strokelander window v1";
// Beyond any display: a larger number is a damaged file, not a window.
constexpr int kLargestSide = 65536;

bool sensibleSide(int side) { return side > 0 && side <= kLargestSide; }
// Negative values are valid, since a display may lie left of or above the first one. The limits
// also keep the sums in fitToDisplays small: 65536 + 65536 / 2 is far within an int.
bool sensibleCoordinate(int value) { return value >= -kLargestSide && value <= kLargestSide; }

}  // namespace

std::string windowPlacementFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // A relative XDG_CONFIG_HOME is passed over like an empty one, as it would make the file's
    // place depend on the working directory.
    if (configHome && *configHome && fs::path(configHome).is_absolute()) {
        base = configHome;
    } else if (home && *home) {
        base = fs::path(home) / ".config";
    } else {
        return "";
    }
    return (base / "strokelander" / "window.txt").string();
}

std::optional<WindowPlacement> parseWindowPlacement(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    // The first line must match exactly; otherwise nothing after it is read.
    if (!std::getline(lines, line) || line != kHeader) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "not a window file: it is left out");
        return std::nullopt;
    }
    WindowPlacement placement;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, rest;
        int a = 0, b = 0;
        words >> key;
        // The key is tested first, so another key's words stay unread for the branches below.
        // Reading a further word must fail: "size 900 600 7" and "size 900 600px" both end in the
        // warning. Of two good lines with the same key, the later one wins.
        if (key == "size" && words >> a >> b && !(words >> rest) && sensibleSide(a) && sensibleSide(b)) {
            placement.width = a;
            placement.height = b;
        } else if (key == "position" && words >> a >> b && !(words >> rest) &&
                   sensibleCoordinate(a) && sensibleCoordinate(b)) {
            placement.position = SDL_Point{a, b};
        } else if (key == "fullscreen" && words >> rest && (rest == "true" || rest == "false")) {
            // Unknown keys and known keys with bad values are reported below; a blank line has an
            // empty key and passes quietly.
            placement.fullscreen = rest == "true";
        } else if (!key.empty()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag, "a window line left out: %.40s",
                             line.c_str());
        }
    }
    // sensibleSide refuses 0 and both sides are set together, so a width of 0 means that no size
    // line was accepted.
    if (placement.width == 0) return std::nullopt;
    return placement;
}

std::string formatWindowPlacement(const WindowPlacement& placement) {
    std::string text = std::string(kHeader) + "\n";
    text += "size " + std::to_string(placement.width) + " " + std::to_string(placement.height) + "\n";
    if (placement.position) {
        text += "position " + std::to_string(placement.position->x) + " " +
                std::to_string(placement.position->y) + "\n";
    }
    return text + "fullscreen " + (placement.fullscreen ? "true" : "false") + "\n";
}

WindowPlacement fitToDisplays(WindowPlacement saved, SDL_Point minimum) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        saved.width = std::min(saved.width, usable.w);
        saved.height = std::min(saved.height, usable.h);
    }
    // The minimum is applied after the usable area and so wins where the two conflict.
    saved.width = std::max(saved.width, minimum.x);
    saved.height = std::max(saved.height, minimum.y);
    if (saved.position) {
        // The middle is worked out from the adjusted size. A 900 x 600 window at 1800,100 has its
        // middle at 2250,400: off a lone 1920 x 1080 display, but on a second one of that size to
        // its right.
        const SDL_Point middle{saved.position->x + saved.width / 2, saved.position->y + saved.height / 2};
        bool onADisplay = false;
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
                onADisplay = true;
            }
        }
        if (!onADisplay) saved.position.reset();
    }
    return saved;
}

std::optional<WindowPlacement> WindowMemory::load() {
    const std::string path = windowPlacementFile();
    std::error_code error;
    // A missing file is a normal first run, so it is not logged; the error argument keeps the
    // check from throwing.
    if (path.empty() || !fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    // This catches a file that cannot be opened. An empty one gets past it and is refused by the
    // parser for its missing header.
    if (!file) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "cannot read %s", path.c_str());
        return std::nullopt;
    }
    return parseWindowPlacement(text.str());
}

void WindowMemory::track(SDL_Window* window, bool fullscreen) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
    WindowPlacement now = last_.value_or(WindowPlacement{});
    now.fullscreen = fullscreen;
    // In fullscreen the copy of last_ keeps the windowed values: after 900 x 600 at 120,80, only
    // the flag changes. Without an earlier call there is nothing to keep, so the present size and
    // place are taken.
    if (!fullscreen || !last_) {
        SDL_GetWindowSize(window, &now.width, &now.height);
        SDL_Point position{};
        SDL_GetWindowPosition(window, &position.x, &position.y);
        now.position = position;
    }
    last_ = now;
}

bool WindowMemory::save() const {
    const std::string path = windowPlacementFile();
    if (!last_ || path.empty()) return true;
    std::error_code ignored;
    // A failure here needs no message of its own: without the folder the write below fails and is
    // logged.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::string error;
    if (!engine::writeWholeFile(path, formatWindowPlacement(*last_), error)) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "the window's size is not kept: %s",
                         error.c_str());
        return false;
    }
    return true;
}

}  // namespace runner
