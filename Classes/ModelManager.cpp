/*
 * Turns a stage's tile map into the points in play. A load goes from the stage number to a file
 * name, from the file to StagePoint values checked against the stage limits, and from their map
 * positions to one board placement, from which a PointObject is made for each point. stage_ and
 * points_ are filled in the same order, so one index serves both, and a failed read leaves both
 * empty. The reading half is static and touches no member, so it also works without the singleton.
 */
#include "ModelManager.h"

#include <cstdio>

#include "PointObject.h"
#include "Utils/StageLimits.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/formats/TmxMap.h"

namespace {

constexpr const char* kLogTag = "ModelManager";
// Stage files are authored in the pixels of the game's images, two to a design point.
constexpr float kStagePixelsPerPoint = 2.0f;

size_t objectCount(const engine::TmxMap& map) {
    size_t count = 0;
    for (const engine::TmxObjectGroup& group : map.objectGroups) count += group.objects.size();
    return count;
}

// Returns nullopt itself, so that a limit check can record the reason, log it and leave in one
// return statement.
std::nullopt_t refuse(const std::string& fileName, const std::string& why, std::string* error) {
    *error = why;
    engine::logPrint(engine::LogPriority::Error, kLogTag, "%s refused: %s", fileName.c_str(),
                     why.c_str());
    return std::nullopt;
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
    points_.clear();
    stage_.clear();
}

std::string ModelManager::stageFileName(int stage) {
    char fileName[64];
    // Stage 7 gives "maps/map_stage7.tmx". Even the longest int needs only 30 bytes with the
    // terminator, so the name is not cut short.
    std::snprintf(fileName, sizeof fileName, "maps/map_stage%d.tmx", stage);
    return fileName;
}

std::optional<std::vector<StagePoint>> ModelManager::readStageFile(const std::string& fileName,
                                                                   std::string* error) {
    error->clear();
    const std::optional<engine::TmxMap> map = engine::loadTmxMap(fileName, kStagePixelsPerPoint);
    if (!map) {
        *error = "the stage file cannot be read as a tile map";
        return std::nullopt;
    }
    const size_t objects = objectCount(*map);
    // Checked before any object is converted, so an oversized file is turned away without building
    // its point list.
    if (objects > static_cast<size_t>(StageLimits::kMaxPoints)) {
        return refuse(fileName, "the stage file has " + std::to_string(objects) +
                                    " point objects; a stage may have at most " +
                                    std::to_string(StageLimits::kMaxPoints), error);
    }
    std::vector<StagePoint> points;
    // A triangle has three segments, and its three points list two neighbours each, so it counts
    // as six entries.
    size_t entries = 0;
    for (const engine::TmxObjectGroup& group : map->objectGroups) {
        for (const engine::TmxObject& object : group.objects) {
            points.push_back(PointObject::readObject(object));
            // Counts the entries readObject() kept, after its cap and its stop at a missing key,
            // not the number the file announces.
            entries += points.back().entries.size();
        }
    }
    // Every segment is listed at both of its ends.
    if (entries > 2 * static_cast<size_t>(StageLimits::kMaxSegments)) {
        return refuse(fileName, "the stage file lists " + std::to_string(entries) +
                                    " neighbour entries; a stage may have at most " +
                                    std::to_string(StageLimits::kMaxSegments) +
                                    " segments, each listed at both ends", error);
    }
    return points;
}

std::vector<engine::Vec2> ModelManager::mapPositionsOf(const std::vector<StagePoint>& points) {
    std::vector<engine::Vec2> positions;
    positions.reserve(points.size());
    for (const StagePoint& point : points) positions.push_back(point.mapPosition);
    return positions;
}

bool ModelManager::loadDataWithStage(int stage) {
    releasePoints();
    // Reset before the read, so that a failed load leaves the default radius rather than one
    // fitted to the previous stage.
    pickRadius_ = kBoardPickRadius;
    std::optional<std::vector<StagePoint>> read = readStageFile(stageFileName(stage), &loadError_);
    if (!read) return false;
    stage_ = std::move(*read);
    // The fit of a sideways board depends on the whole figure, so it is placed once all is read.
    const BoardPlacement placement =
        placeOnBoard(mapPositionsOf(stage_), engine::Director::getInstance()->getVisibleSize());
    // Relies on the placement holding one position per point in the order given; mapPositionsOf()
    // keeps that order on the way in.
    for (size_t i = 0; i < stage_.size(); ++i) {
        // create() returns an autoreleased object; the RefPtr in the list keeps it alive past the
        // end of the frame.
        points_.emplace_back(PointObject::create(stage_[i], placement.positions[i]));
    }
    pickRadius_ = placement.pickRadius;
    return true;
}
