#pragma once
// The game finds a stage only by number, as "maps/map_stage<n>.tmx" under its resources. A shelf
// is a temporary resource folder that puts stage files there, so that the tool loads them through
// the game's own loader: a whole folder of stage files, or one file of any name as stage 1.
// The folder is removed when the shelf goes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/TemporaryFolder.h"

class StageShelf {
public:
    // nullopt (and a message in *problem) when the folder or file is missing or the temporary
    // folder cannot be made.
    static std::optional<StageShelf> forFolder(const std::filesystem::path& mapsFolder,
                                               std::string* problem);
    static std::optional<StageShelf> forFile(const std::filesystem::path& stageFile,
                                             std::string* problem);

    // The resource root to give the game's file lookup.
    const std::filesystem::path& resourceRoot() const { return root_.path(); }
    // The folder the stage files really are in.
    const std::filesystem::path& mapsFolder() const { return mapsFolder_; }
    // Stage numbers n for which the folder holds "map_stage<n>.tmx", in increasing order.
    std::vector<int> stageNumbers() const;

private:
    StageShelf(engine::TemporaryFolder root, std::filesystem::path mapsFolder)
        : root_(std::move(root)), mapsFolder_(std::move(mapsFolder)) {}
    static std::optional<engine::TemporaryFolder> makeTemporaryRoot(std::string* problem);

    // Only the link (or the copy) goes with it: the removal does not follow the link into the
    // real folder.
    engine::TemporaryFolder root_;
    std::filesystem::path mapsFolder_;
};
