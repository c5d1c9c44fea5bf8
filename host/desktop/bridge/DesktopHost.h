#pragma once
// The desktop's answers to the game's host requests: the game's own answers drawn in the scene
// (SceneHost.h) with what a desktop has to give them. A page shipped with the game is opened from
// the resource folders as a file. In a window, pages go to the browser (BrowserLauncher.h), an
// address that nothing opens is also put on SDL's clipboard, the quit prompt's Quit closes the
// window, and the store's trouble is told in a notice (StoreNotice.h). A headless run has neither
// browser nor clipboard: its pages are told, Quit ends the run, and the store's trouble is its
// exit code. The host is installed for the game while it lives.
#include <functional>
#include <memory>
#include <string>

#include "SceneHost.h"
#include "StoreNotice.h"

namespace runner {

class BrowserLauncher;

class DesktopHost {
public:
    // `services` without shippedPage: the desktop's own is put in. A headless run gives only quit.
    explicit DesktopHost(HostServices services);
    // A window's: the browser, SDL's clipboard, and a quit event.
    static std::unique_ptr<DesktopHost> forWindow();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Once a frame: tells the addresses that the browser failed to open, and the store's trouble.
    void poll();

    NativeHost& answers() { return scene_; }

    // The file:// address of a page shipped with the game (an address under kShippedPageOrigin),
    // found through the resource search paths; "" when it is not among the resources.
    static std::string shippedPageFile(const std::string& shippedUrl);

private:
    std::unique_ptr<BrowserLauncher> browser_;   // a window's only
    SceneHost scene_;
    StoreNotice storeNotice_;
};

}  // namespace runner
