#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. Two processes (or two tests running side by side) never share one.
#include <filesystem>
#include <string>

namespace engine {

class TemporaryFolder {
public:
    // `prefix` starts the folder's name ("strokelander-tour" gives "strokelander-tour-a1B2c3");
    // path() is empty when no folder could be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
