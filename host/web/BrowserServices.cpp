#include "BrowserServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace web {

namespace {

// Pages shipped with the game are served beside the page in the same folders (appinfo/...): the
// address of one that is there, or null; the caller frees it.
EM_JS(char*, sitePageFor, (const char* path), {
    const name = UTF8ToString(path);
    const plain = (part) => part.length > 0 && part[0] !== "." &&
        [...part].every((c) => "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.".includes(c));
    const parts = name.split("/");
    if (parts.length !== 2 || !parts.every(plain) || !parts[1].endsWith(".html")) return 0;
    const kept = "/resources/data/" + name;
    if (!FS.analyzePath(kept).exists) return 0;
    const url = new URL(name, document.baseURI).href;
    const size = lengthBytesUTF8(url) + 1;
    const text = _malloc(size);
    stringToUTF8(url, text, size);
    return text;
});
// A new tab, without a way back to this page; false when the browser refused it (a pop-up
// blocker).
EM_JS(int, openTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;
    opened.opener = null;
    return 1;
});
EM_JS(int, copyToClipboard, (const char* text), {
    if (!navigator.clipboard) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(() => {});
    return 1;
});
EM_JS(int, shareSheet, (const char* text), {
    if (!navigator.share) return 0;
    navigator.share({ text: UTF8ToString(text) }).catch((error) => {
        if (error.name !== "AbortError") console.warn("share: " + error);
    });
    return 1;
});
EM_JS(void, leavePage, (), { Module["leavePage"](); });

}  // namespace

HostServices browserServices() {
    HostServices services;
    services.shippedPage = [](const std::string& shippedUrl) {
        const std::string origin = std::string(kShippedPageOrigin) + "/";
        if (shippedUrl.compare(0, origin.size(), origin) != 0) return std::string();
        char* url = sitePageFor(shippedUrl.substr(origin.size()).c_str());
        if (!url) return std::string();
        std::string page(url);
        std::free(url);
        return page;
    };
    services.openPage = [](const std::string& url) { return openTab(url.c_str()) != 0; };
    services.copyText = [](const std::string& text) { return copyToClipboard(text.c_str()) != 0; };
    services.share = [](const std::string& text) { return shareSheet(text.c_str()) != 0; };
    services.quit = [] { leavePage(); };
    return services;
}

}  // namespace web
