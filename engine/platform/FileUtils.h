#pragma once
// Finds resources by relative name: first in each search path in order, then in the resource root
// itself; then the same again under the fallback root, when there is one. A relative search path is
// taken under the root (an empty resource root is the current directory). Missing files give an empty result and a log line. Resources are data: a name whose
// ".." components climb out of the folder it is looked up in is refused (and logged).
//
// A relative name is resolved once, found or not: sounds, fonts and sheets are asked for again and
// again, and each search costs a disk check per folder. Setting a root or the search paths forgets
// what was resolved.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return root_; }
    // A second root for files that a build makes rather than keeps with the resources (a font
    // installed by the system); "" (the default) for none. Setting the resource root leaves it.
    void setFallbackRoot(const std::string& directory);
    const std::string& getFallbackRoot() const { return fallbackRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Files have come into the folders since the start (a browser's package that arrives after the
    // first frame): names resolved before, found or not, are looked up again.
    void forgetResolvedNames() { resolved_.clear(); }

    // Absolute path of an existing file, or "" (with a log line) when it is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;       // "" when missing
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Directory for files the game writes (the key-value store): $XDG_DATA_HOME/strokelander or
    // ~/.local/share/strokelander, created when missing; "" (logged) when HOME names no folder.
    std::string getWritablePath() const;

private:
    std::string findFile(const std::string& name) const;   // "" when missing or refused, no log
    std::string findUnder(const std::string& root, const std::string& name) const;
    std::string root_;
    std::string fallbackRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> resolved_;   // relative name -> findFile
};

}  // namespace engine
