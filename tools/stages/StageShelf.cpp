/*
 * Builds a temporary resource folder with a "maps" entry, either a link to a whole folder or a new
 * folder with one copied file, and lists the stage numbers found there. Failures come back as
 * nullopt with a message, and the folder made so far goes with its local owner.
 */
#include "StageShelf.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

std::optional<engine::TemporaryFolder> StageShelf::makeTemporaryRoot(std::string* problem) {
    engine::TemporaryFolder root("strokelander-stages");
    if (root.path().empty()) {
        *problem = "cannot make a temporary folder for the stage files";
        return std::nullopt;
    }
    return root;
}

std::optional<StageShelf> StageShelf::forFolder(const fs::path& mapsFolder, std::string* problem) {
    std::error_code error;
    // A relative link target would be looked up from the temporary folder, so the path is made
    // absolute first.
    const fs::path folder = fs::absolute(mapsFolder, error);
    if (error || !fs::is_directory(folder, error)) {
        *problem = "no folder " + mapsFolder.string();
        return std::nullopt;
    }
    std::optional<engine::TemporaryFolder> root = makeTemporaryRoot(problem);
    if (!root) return std::nullopt;
    fs::create_directory_symlink(folder, root->path() / "maps", error);
    if (error) {
        *problem = "cannot link " + folder.string() + " into a temporary folder";
        return std::nullopt;
    }
    return StageShelf(std::move(*root), folder);
}

std::optional<StageShelf> StageShelf::forFile(const fs::path& stageFile, std::string* problem) {
    std::error_code error;
    if (!fs::is_regular_file(stageFile, error)) {
        *problem = "no stage file " + stageFile.string();
        return std::nullopt;
    }
    std::optional<engine::TemporaryFolder> root = makeTemporaryRoot(problem);
    if (!root) return std::nullopt;
    const fs::path maps = root->path() / "maps";
    fs::create_directory(maps, error);
    // The copy takes the name of stage 1 whatever the file was called, so callers load it as
    // number 1.
    if (!error) fs::copy_file(stageFile, maps / "map_stage1.tmx", error);
    if (error) {
        *problem = "cannot copy " + stageFile.string() + " into a temporary folder";
        return std::nullopt;
    }
    return StageShelf(std::move(*root), maps);
}

std::vector<int> StageShelf::stageNumbers() const {
    // Without leading zeros no number can come twice, and at most six digits keep std::stoi within
    // range.
    static const std::regex kStageFileName("map_stage([1-9][0-9]{0,5})\\.tmx");
    std::vector<int> numbers;
    std::error_code error;
    // A folder that cannot be opened gives an empty list here.
    for (const fs::directory_entry& entry : fs::directory_iterator(mapsFolder_, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && std::regex_match(name, match, kStageFileName)) {
            numbers.push_back(std::stoi(match[1].str()));
        }
    }
    // Directory order is unspecified, and the set rules need increasing numbers.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
