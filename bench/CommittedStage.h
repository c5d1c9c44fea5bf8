#pragma once
// Stage 100 of the committed resources as numbers, placed on a 540 x 960 phone: what the stage
// benchmarks start from, without a running game.
#include <optional>
#include <string>
#include <vector>

#include "ModelManager.h"
#include "Utils/BoardMapping.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace bench {

inline constexpr int kBiggestStage = 100;
inline constexpr engine::Size kPhoneVisible{320, 569};

inline void useCommittedResources() {
    engine::setLogToStandardError(false);
    engine::FileUtils::getInstance()->setResourceRoot(STROKELANDER_RESOURCES);
    engine::FileUtils::getInstance()->setSearchPaths({"data"});
}

inline std::optional<std::vector<StagePoint>> readBiggestStage() {
    std::string error;
    return ModelManager::readStageFile(ModelManager::stageFileName(kBiggestStage), &error);
}

inline std::vector<engine::Vec2> phonePositions(const std::vector<StagePoint>& points) {
    return placeOnBoard(ModelManager::mapPositionsOf(points, kPhoneVisible), kPhoneVisible).positions;
}

}  // namespace bench
