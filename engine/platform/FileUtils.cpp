/*
 * Turns resource names into full paths and reads the files behind them. A relative name is looked
 * up under the resource root and, if that finds nothing, under the fallback root. Reads go through
 * fullPathForFilename, which logs a miss, while isFileExist asks findFile directly and logs
 * nothing. Outcomes of relative lookups stay in resolved_ until a root or the search paths are set
 * again.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isExistingFile(const fs::path& path) {
    std::error_code error;
    // On an error exists answers false instead of throwing, so a path that cannot be examined
    // counts as missing.
    return fs::exists(path, error) && !fs::is_directory(path, error);
}

// A relative name may go down and back up, but never above the folder it is joined to.
bool climbsOut(const fs::path& relativeName) {
    // Normalising first lets "a/../b" pass as "b", while "a/../../b" becomes "../b" and is
    // refused.
    const fs::path normal = relativeName.lexically_normal();
    return !normal.empty() && *normal.begin() == "..";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& directory) {
    root_ = directory;
    // Entries found under the old root would otherwise still be returned.
    resolved_.clear();
}

void FileUtils::setFallbackRoot(const std::string& directory) {
    fallbackRoot_ = directory;
    resolved_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    resolved_.clear();
}

std::string FileUtils::findFile(const std::string& name) const {
    if (name.empty()) {
        return "";
    }
    const fs::path path(name);
    if (path.is_absolute()) {
        // Absolute names skip the search paths and the cache.
        return isExistingFile(path) ? name : "";
    }
    if (climbsOut(path)) {
        return "";
    }
    // Misses are kept too, as empty strings, so a file created after a failed lookup stays unfound
    // until a setter clears the map.
    if (auto known = resolved_.find(name); known != resolved_.end()) return known->second;
    const std::string found = findUnder(root_.empty() ? "." : root_, name);
    return resolved_[name] =
               found.empty() && !fallbackRoot_.empty() ? findUnder(fallbackRoot_, name) : found;
}

std::string FileUtils::findUnder(const std::string& rootDirectory, const std::string& name) const {
    const fs::path path(name);
    const fs::path root(rootDirectory);
    std::vector<fs::path> folders;
    for (const std::string& searchPath : searchPaths_) {
        const fs::path folder(searchPath);
        if (folder.is_absolute()) {
            folders.push_back(folder);
        } else if (!climbsOut(folder)) {
            folders.push_back(root / folder);
        }
    }
    // The root comes last: with search path "hd", hd/a.png wins over a.png in the root.
    folders.push_back(root);
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / path;
        if (isExistingFile(candidate)) {
            std::error_code error;
            const fs::path absolute = fs::absolute(candidate, error);
            return (error ? candidate : absolute).lexically_normal().string();
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    const std::string found = findFile(name);
    if (found.empty()) {
        // findFile gives the same empty result for a refused name and a missing file, so the check
        // is repeated to choose the log level.
        if (!name.empty() && !fs::path(name).is_absolute() && climbsOut(fs::path(name))) {
            ENGINE_LOG_ERROR("FileUtils", "refused file name outside the resources: %s", name.c_str());
        } else {
            ENGINE_LOG_DEBUG("FileUtils", "file not found: %s", name.c_str());
        }
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const { return !findFile(name).empty(); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::vector<unsigned char> data = getDataFromFile(name);
    return {data.begin(), data.end()};
}

// An empty result can mean a missing, an unreadable or an empty file.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ENGINE_LOG_ERROR("FileUtils", "cannot read %s", path.c_str());
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileUtils::getWritablePath() const {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home && *home) {
        // A home that is not there is a broken environment, not a folder to make.
        std::error_code error;
        if (!fs::is_directory(home, error)) {
            ENGINE_LOG_ERROR("FileUtils", "HOME is %s, which is no folder: nothing is written there", home);
            return "";
        }
        base = fs::path(home) / ".local" / "share";
    } else {
        ENGINE_LOG_WARN("FileUtils", "neither XDG_DATA_HOME nor HOME is set: writing in the current directory");
        base = ".";
    }
    const fs::path directory = base / "strokelander";
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        ENGINE_LOG_ERROR("FileUtils", "cannot create %s: %s", directory.c_str(), error.message().c_str());
    }
    // The path is returned even when the folder could not be made; only an unusable HOME gives an
    // empty string.
    return directory.string();
}

}  // namespace engine
