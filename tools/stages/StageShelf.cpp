/*
 * Builds a throwaway resource folder whose "maps" entry is either a link to a real folder or a new
 * folder with a copy of one file, and deletes it with the object. Both factories make the root
 * first and remove it themselves when a later step fails, since no shelf exists yet to do so. A
 * root_ that is empty means there is nothing to delete.
 */
#include "StageShelf.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

std::optional<fs::path> StageShelf::makeTemporaryRoot(std::string* problem) {
    std::error_code error;
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the real folder name.
    std::string pattern = (fs::temp_directory_path(error) / "strokelander-stages-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        *problem = "cannot make a temporary folder for the stage files";
        return std::nullopt;
    }
    return fs::path(pattern);
}

std::optional<StageShelf> StageShelf::forFolder(const fs::path& mapsFolder, std::string* problem) {
    std::error_code error;
    // A relative link target would be looked up from the link's own folder and not from the
    // working directory.
    const fs::path folder = fs::absolute(mapsFolder, error);
    if (error || !fs::is_directory(folder, error)) {
        *problem = "no folder " + mapsFolder.string();
        return std::nullopt;
    }
    std::optional<fs::path> root = makeTemporaryRoot(problem);
    if (!root) return std::nullopt;
    fs::create_directory_symlink(folder, *root / "maps", error);
    if (error) {
        fs::remove_all(*root, error);
        *problem = "cannot link " + folder.string() + " into a temporary folder";
        return std::nullopt;
    }
    return StageShelf(*root, folder);
}

std::optional<StageShelf> StageShelf::forFile(const fs::path& stageFile, std::string* problem) {
    std::error_code error;
    if (!fs::is_regular_file(stageFile, error)) {
        *problem = "no stage file " + stageFile.string();
        return std::nullopt;
    }
    std::optional<fs::path> root = makeTemporaryRoot(problem);
    if (!root) return std::nullopt;
    const fs::path maps = *root / "maps";
    fs::create_directory(maps, error);
    if (!error) fs::copy_file(stageFile, maps / "map_stage1.tmx", error);
    if (error) {
        fs::remove_all(*root, error);
        *problem = "cannot copy " + stageFile.string() + " into a temporary folder";
        return std::nullopt;
    }
    return StageShelf(*root, maps);
}

StageShelf::StageShelf(StageShelf&& other) noexcept
    : root_(std::move(other.root_)), mapsFolder_(std::move(other.mapsFolder_)) {
    // A moved-from path may keep its text; clearing it stops the old object from deleting the
    // folder the new one owns.
    other.root_.clear();
}

StageShelf::~StageShelf() {
    if (root_.empty()) return;
    // Only the link (or the copy) goes: remove_all does not follow the link into the real folder.
    std::error_code error;
    fs::remove_all(root_, error);
}

std::vector<int> StageShelf::stageNumbers() const {
    // One to six digits without a leading zero: "map_stage07.tmx" is skipped, and std::stoi cannot
    // overflow.
    static const std::regex kStageFileName("map_stage([1-9][0-9]{0,5})\\.tmx");
    std::vector<int> numbers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(mapsFolder_, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && std::regex_match(name, match, kStageFileName)) {
            numbers.push_back(std::stoi(match[1].str()));
        }
    }
    // Directory entries come in no set order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
