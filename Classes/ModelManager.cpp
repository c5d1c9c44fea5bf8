#include "ModelManager.h"

#include <cstdio>

#include "PointObject.h"
#include "engine/formats/TmxMap.h"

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
    char fileName[64];
    std::snprintf(fileName, sizeof fileName, "maps/map_stage%d.tmx", stage);
    const std::optional<engine::TmxMap> map = engine::loadTmxMap(fileName);
    if (!map) return false;
    for (const engine::TmxObjectGroup& group : map->objectGroups) {
        for (const engine::TmxProperties& object : group.objects) {
            PointObject* point = PointObject::create(object);
            point->retain();
            points_.push_back(point);
        }
    }
    return true;
}
