/*
 * Builds the host that answers the game's requests and installs it for as long as the object
 * lives. forWindow supplies the browser, clipboard and quit services, while poll passes on what
 * only shows up later, such as an opener that failed.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include "BrowserLauncher.h"
#include "engine/platform/FileUtils.h"

namespace runner {

namespace {

HostServices withShippedPages(HostServices services) {
    services.shippedPage = &DesktopHost::shippedPageFile;
    return services;
}

}  // namespace

DesktopHost::DesktopHost(HostServices services) : scene_(withShippedPages(std::move(services))) {
    setNativeHost(&scene_);
}

// Uninstalled before the members are destroyed, so the game is not left pointing at a dead
// `scene_`.
DesktopHost::~DesktopHost() { setNativeHost(nullptr); }

std::unique_ptr<DesktopHost> DesktopHost::forWindow() {
    auto browser = std::make_unique<BrowserLauncher>();
    HostServices services;
    services.openPage = [opener = browser.get()](const std::string& url) { return opener->open(url); };
    services.copyText = [](const std::string& text) {
        return SDL_SetClipboardText(text.c_str()) == 0;
    };
    services.quit = [] {
        // WindowInput::handle answers this event with false, just as when the window is closed.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    auto host = std::make_unique<DesktopHost>(std::move(services));
    // The move leaves the launcher at the same address, so the pointer held by openPage stays
    // valid.
    host->browser_ = std::move(browser);
    return host;
}

void DesktopHost::poll() {
    if (!browser_) return;
    for (const std::string& url : browser_->takeFailures()) scene_.tellAddress(url);
    storeNotice_.check();
}

std::string DesktopHost::shippedPageFile(const std::string& shippedUrl) {
    // The closing slash keeps a longer host name that merely begins with the origin from matching.
    const std::string origin = std::string(kShippedPageOrigin) + "/";
    if (shippedUrl.compare(0, origin.size(), origin) != 0) return "";
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename(shippedUrl.substr(origin.size()));
    return path.empty() ? "" : "file://" + SceneHost::percentEncoded(path, "/");
}

}  // namespace runner
