#include "ModelManager.h"

#include <cstdio>

#include "PointObject.h"
#include "Utils/StageLimits.h"
#include "engine/core/Log.h"
#include "Utils/BoardMapping.h"
#include "engine/core/Director.h"
#include "engine/formats/TmxMap.h"

namespace {

constexpr const char* kLogTag = "ModelManager";

size_t objectCount(const engine::TmxMap& map) {
    size_t count = 0;
    for (const engine::TmxObjectGroup& group : map.objectGroups) count += group.objects.size();
    return count;
}

}  // namespace

ModelManager* ModelManager::getInstance() {
    // Never destroyed: the points it holds live until the next load or the end of the process.
    static ModelManager* instance = [] {
        auto* manager = new ModelManager();
        manager->init();
        return manager;
    }();
    return instance;
}

ModelManager::~ModelManager() { releasePoints(); }

void ModelManager::releasePoints() {
    for (PointObject* point : points_) point->release();
    points_.clear();
}

bool ModelManager::loadDataWithStage(int stage) {
    releasePoints();
    loadError_.clear();
    pickRadius_ = kBoardPickRadius;
    char fileName[64];
    std::snprintf(fileName, sizeof fileName, "maps/map_stage%d.tmx", stage);
    const std::optional<engine::TmxMap> map = engine::loadTmxMap(fileName);
    if (!map) {
        loadError_ = "the stage file cannot be read as a tile map";
        return false;
    }
    const size_t objects = objectCount(*map);
    if (objects > static_cast<size_t>(StageLimits::kMaxPoints)) {
        return refuse(fileName, "the stage file has " + std::to_string(objects) +
                                    " point objects; a stage may have at most " +
                                    std::to_string(StageLimits::kMaxPoints));
    }
    size_t entries = 0;
    for (const engine::TmxObjectGroup& group : map->objectGroups) {
        for (const engine::TmxProperties& object : group.objects) {
            PointObject* point = PointObject::create(object);
            point->retain();
            points_.push_back(point);
            entries += point->getArrayAngles().size();
        }
    }
    // Every segment is listed at both of its ends.
    if (entries > 2 * static_cast<size_t>(StageLimits::kMaxSegments)) {
        releasePoints();
        return refuse(fileName, "the stage file lists " + std::to_string(entries) +
                                    " neighbour entries; a stage may have at most " +
                                    std::to_string(StageLimits::kMaxSegments) +
                                    " segments, each listed at both ends");
    }
    // The fit of a sideways board depends on the whole figure, so it is placed once all is read.
    std::vector<engine::Vec2> mapPoints;
    mapPoints.reserve(points_.size());
    for (const PointObject* point : points_) mapPoints.push_back(point->getMapPosition());
    const BoardPlacement placement =
        placeOnBoard(mapPoints, engine::Director::getInstance()->getVisibleSize());
    for (size_t i = 0; i < points_.size(); ++i) points_[i]->setPointPosition(placement.positions[i]);
    pickRadius_ = placement.pickRadius;
    return true;
}

bool ModelManager::refuse(const char* fileName, const std::string& why) {
    loadError_ = why;
    engine::logPrint(engine::LogPriority::Error, kLogTag, "%s refused: %s", fileName, why.c_str());
    return false;
}
