#include "DesktopHost.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "PrivateUserDefault.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace runner {

namespace {

constexpr const char* kLogTag = "DesktopHost";
constexpr const char* kShareIntent = "https://twitter.com/intent/tweet?text=";
constexpr const char* kResultsTitle = "Strokelander: your results";
constexpr int kRanks = 3;

// RFC 3986 percent-encoding of everything but the unreserved characters (and `keep`).
std::string percentEncoded(const std::string& text, const char* keep = "") {
    std::string out;
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || std::strchr("-._~", ch) || (ch && std::strchr(keep, ch))) {
            out += static_cast<char>(ch);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            out += escaped;
        }
    }
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

DesktopServices sdlDesktopServices(SDL_Window* window) {
    DesktopServices services;
    services.openUrl = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag, "cannot open %s: %s", url.c_str(),
                             SDL_GetError());
        }
    };
    services.showMessage = [window](const std::string& title, const std::string& text) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window);
    };
    services.confirm = [window](const std::string& question) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
        };
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, window, "Strokelander", question.c_str(),
                                     SDL_arraysize(buttons), buttons, nullptr};
        int chosen = 0;
        return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
    };
    services.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    return services;
}

void DesktopHost::launchWebView(const std::string& url) {
    const std::string shipped = std::string(kShippedPageOrigin) + "/";
    if (startsWith(url, shipped)) {
        const std::string name = url.substr(shipped.size());
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag,
                             "the page %s is not among the resources", name.c_str());
            return;
        }
        services_.openUrl("file://" + percentEncoded(path, "/"));
        return;
    }
    // Only web pages: the browser is not handed other kinds of address to act on.
    if (!startsWith(url, "https://") && !startsWith(url, "http://")) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "not a web page: %s", url.c_str());
        return;
    }
    services_.openUrl(url);
}

std::string DesktopHost::sharePageUrl(int number, const std::string& unit) {
    const std::string text =
        number > 0 ? "My best in Strokelander: " + std::to_string(number) + " " + unit +
                         "! Every line in one stroke."
                   : "I am playing Strokelander: every line in one stroke!";
    return kShareIntent + percentEncoded(text);
}

void DesktopHost::launchTwitter(int, int number, const std::string& unit) {
    services_.openUrl(sharePageUrl(number, unit));
}

std::string DesktopHost::resultsText() {
    std::string text = "Your best stages\n";
    for (int rank = 1; rank <= kRanks; ++rank) {
        const int best = PrivateUserDefault::getNormalBestScore(rank);
        text += std::to_string(rank) + ".  " + (best > 0 ? "Stage " + std::to_string(best) : "-") +
                "\n";
    }
    return text + "Games played: " + std::to_string(PrivateUserDefault::getPlayCount());
}

void DesktopHost::rankingShowLeaderBoard(int) { services_.showMessage(kResultsTitle, resultsText()); }

void DesktopHost::showExitAd() {
    if (services_.confirm(kQuitQuestion)) services_.quit();
}

}  // namespace runner
