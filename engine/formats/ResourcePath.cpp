/*
 * Builds the path of a companion file by joining its name to the folder of the asset that mentions
 * it, once the name has passed the checks.
 */
#include "engine/formats/ResourcePath.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Compares whole parts between slashes of either kind, so "a/../b" is refused while "a..b" passes.
bool climbsOut(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::optional<std::string> pathBesideAsset(const std::string& assetPath, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || climbsOut(name) ||
        name.find('\0') != std::string::npos) {
        ENGINE_LOG_WARN("assets", "%s names \"%s\", which is not a file beside it", assetPath.c_str(),
                        name.c_str());
        return std::nullopt;
    }
    // The slash is kept in the join: "ui/menu.plist" and "menu.png" give "ui/menu.png". An asset
    // path without a slash has no folder to add.
    const size_t slash = assetPath.find_last_of('/');
    if (slash == std::string::npos) return name;
    return assetPath.substr(0, slash + 1) + name;
}

}  // namespace engine
