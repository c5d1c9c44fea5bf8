#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/platform/TemporaryFolder.h"

namespace engine_test {

class TempDir {
public:
    const std::filesystem::path& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return (path() / name).string(); }

    // Writes `content` to the relative path `name`, creating folders on the way.
    std::string write(const std::string& name, const std::string& content) const {
        const std::filesystem::path target = path() / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
        return target.string();
    }

    // The names in the folder itself.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path())) found.insert(entry.path().filename());
        return found;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    engine::TemporaryFolder folder_{"strokelander-test"};
};

}  // namespace engine_test
