#include "engine/platform/TemporaryFolder.h"

#include <unistd.h>

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    // mkdtemp picks the name and makes the folder in one step, so no other process can take it
    // in between.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // remove_all does not follow a link inside into the folder it points to.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
