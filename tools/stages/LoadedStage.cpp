#include "LoadedStage.h"

#include "ModelManager.h"
#include "Utils/BoardMapping.h"
#include "engine/platform/FileUtils.h"

LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight) {
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot);
    engine::FileUtils::getInstance()->setSearchPaths({});
    LoadedStage loaded;
    loaded.visibleHeight = visibleHeight;
    std::optional<std::vector<StagePoint>> points =
        ModelManager::readStageFile(ModelManager::stageFileName(stage), &loaded.loadError);
    loaded.fileRead = points.has_value();
    if (!points) return loaded;
    loaded.points = std::move(*points);
    const BoardPlacement placement =
        placeOnBoard(ModelManager::mapPositionsOf(loaded.points),
                     engine::Size(kUprightBoardWidth, static_cast<float>(visibleHeight)));
    loaded.positions = placement.positions;
    loaded.model = StrokeModel(loaded.points, loaded.positions, placement.pickRadius);
    return loaded;
}
