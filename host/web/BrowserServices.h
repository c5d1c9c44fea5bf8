#pragma once
// What a browser gives the game's host requests (SceneHost.h): pages open in a new tab (the
// maker's page from the site itself, where the build puts it), share goes to the Web Share API
// where the browser has one and to the share page in a new tab otherwise, the clipboard is the
// page's, and quitting leaves the page by going back in the tab's history.
#include "SceneHost.h"

namespace web {

HostServices browserServices();

}  // namespace web
