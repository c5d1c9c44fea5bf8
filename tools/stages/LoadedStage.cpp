/*
 * Reads one stage file through the game's own reader, places its points on a board of the given
 * visible size and builds the stroke model from that placement.
 */
#include "LoadedStage.h"

#include "ModelManager.h"
#include "engine/platform/FileUtils.h"

LoadedStage loadStage(const std::string& resourceRoot, int stage, engine::Size visibleSize) {
    // FileUtils is shared by the whole process, so the root set here stays in force after the
    // call.
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot);
    engine::FileUtils::getInstance()->setSearchPaths({});
    LoadedStage loaded;
    loaded.visibleSize = visibleSize;
    std::optional<std::vector<StagePoint>> points =
        ModelManager::readStageFile(ModelManager::stageFileName(stage), &loaded.loadError);
    loaded.fileRead = points.has_value();
    // On failure only visibleSize, fileRead and the reader's error have been set.
    if (!points) return loaded;
    loaded.points = std::move(*points);
    loaded.placement = placeOnBoard(ModelManager::mapPositionsOf(loaded.points, visibleSize), visibleSize);
    loaded.model =
        StrokeModel(loaded.points, loaded.placement.positions, loaded.placement.pickRadius);
    return loaded;
}

LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight) {
    return loadStage(resourceRoot, stage,
                     engine::Size(kUprightBoardWidth, static_cast<float>(visibleHeight)));
}
