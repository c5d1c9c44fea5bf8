#include "GameFolders.h"

#include <filesystem>

namespace runner {

namespace {

namespace fs = std::filesystem;

// The folder of the running program; empty where the system does not say (the browser).
fs::path programFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

}  // namespace

GameFolders gameFolders() {
    const fs::path program = programFolder();
    std::error_code error;
    // The installed places, relative to the program's folder (an empty name: none on this build).
    const std::string installed = STROKELANDER_INSTALLED_RESOURCES;
    if (!program.empty() && !installed.empty() && fs::is_directory(program / installed, error)) {
        const std::string resources = (program / installed).lexically_normal().string();
        return {resources, resources,
                (program / STROKELANDER_INSTALLED_ICON).lexically_normal().string()};
    }
    return {STROKELANDER_DEFAULT_RESOURCES, STROKELANDER_BUILT_RESOURCES, STROKELANDER_TREE_ICON};
}

}  // namespace runner
