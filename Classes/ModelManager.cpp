/*
 * Turns a numbered stage file into the points of the board, kept both as authored numbers and as
 * placed objects. readStageFile does the reading and the limit checks on plain data, without
 * touching the singleton. loadDataWithStage empties the old stage, reads the new one, lets
 * mapPositionsOf choose the upright or the sideways figure, fits it to the window and creates one
 * PointObject a point. stage_ and points_ run in parallel: the same index means the same point in
 * both.
 */
#include "ModelManager.h"

#include <cstdio>
#include <map>

#include "PointObject.h"
#include "Utils/StageLimits.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/formats/TmxMap.h"

namespace {

constexpr const char* kLogTag = "ModelManager";
// Stage files are authored in the pixels of the game's images, two to a design point.
constexpr float kStagePixelsPerPoint = 2.0f;

// The first object group of that name holds the sideways figure; every other one holds points.
const engine::TmxObjectGroup* sidewaysGroupOf(const engine::TmxMap& map) {
    for (const engine::TmxObjectGroup& group : map.objectGroups) {
        // The pointer leads into the map's own list, so it is good only while the map lives.
        if (group.name == ModelManager::kSidewaysGroupName) return &group;
    }
    return nullptr;
}

size_t pointObjectCount(const engine::TmxMap& map, const engine::TmxObjectGroup* sideways) {
    size_t count = 0;
    for (const engine::TmxObjectGroup& group : map.objectGroups) {
        // Groups are told apart by address, not by name: a second group called "sideways" counts
        // as points, and a null sideways leaves no group out.
        if (&group != sideways) count += group.objects.size();
    }
    return count;
}

// Returning nullopt_t lets a caller record the reason, log it and give back an empty optional in
// one return statement. The error pointer must not be null.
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

// Both lists are emptied together, or their indexes would no longer match.
void ModelManager::releasePoints() {
    points_.clear();
    stage_.clear();
}

std::string ModelManager::stageFileName(int stage) {
    // Room for any int: the longest name, with an 11-character negative number, has 14 + 11 + 4 =
    // 29 characters.
    char fileName[64];
    std::snprintf(fileName, sizeof fileName, "maps/map_stage%d.tmx", stage);
    return fileName;
}

std::optional<std::vector<StagePoint>> ModelManager::readStageFile(const std::string& fileName,
                                                                   std::string* error) {
    // Cleared first, so a read that succeeds leaves it empty, even when the sideways figure is set
    // aside.
    error->clear();
    const std::optional<engine::TmxMap> map = engine::loadTmxMap(fileName, kStagePixelsPerPoint);
    if (!map) {
        *error = "the stage file cannot be read as a tile map";
        return std::nullopt;
    }
    const engine::TmxObjectGroup* sideways = sidewaysGroupOf(*map);
    const size_t objects = pointObjectCount(*map, sideways);
    // Checked before any object is turned into a point, so an oversized file is refused early. A
    // count equal to the limit passes.
    if (objects > static_cast<size_t>(StageLimits::kMaxPoints)) {
        return refuse(fileName, "the stage file has " + std::to_string(objects) +
                                    " point objects; a stage may have at most " +
                                    std::to_string(StageLimits::kMaxPoints), error);
    }
    std::vector<StagePoint> points;
    size_t entries = 0;
    // This walk fixes the index of each point: groups in file order, then the objects within each.
    for (const engine::TmxObjectGroup& group : map->objectGroups) {
        if (&group == sideways) continue;
        for (const engine::TmxObject& object : group.objects) {
            points.push_back(PointObject::readObject(object));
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
    // Comes last because it compares the group with the finished point list. A faulty sideways
    // figure does not fail the read.
    if (sideways) placeSideways(fileName, *sideways, points);
    return points;
}

// All or nothing: the whole group is checked before the first point is changed, so either every
// point gets a sideways place or none does.
void ModelManager::placeSideways(const std::string& fileName, const engine::TmxObjectGroup& group,
                                 std::vector<StagePoint>& points) {
    std::map<std::string, engine::Vec2> places;
    std::string fault;
    // One object a point, or the figure is not the stage's (and a huge group is not gone through).
    if (group.objects.size() != points.size()) {
        fault = "has " + std::to_string(group.objects.size()) + " objects for " +
                std::to_string(points.size()) + " points";
    }
    // An earlier fault skips this loop and the next, so the log names the first fault found.
    for (size_t k = 0; fault.empty() && k < group.objects.size(); ++k) {
        const engine::TmxObject& object = group.objects[k];
        // emplace leaves an existing entry alone and reports false in second, which is how a
        // repeated name shows.
        if (!places.emplace(object.name, engine::Vec2(object.x, object.y)).second) {
            fault = "names point '" + object.name + "' twice";
        }
    }
    for (size_t k = 0; fault.empty() && k < points.size(); ++k) {
        // Equal counts are not enough: points A, B, C against objects A, B, D pass the size test
        // and fail here at C.
        if (!places.count(points[k].name)) fault = "does not place point '" + points[k].name + "'";
    }
    if (!fault.empty()) {
        // Half a sideways figure would tear the figure apart: the board fits the upright one.
        engine::logPrint(engine::LogPriority::Warn, kLogTag,
                         "%s: the sideways figure %s; a sideways board shows the upright figure",
                         fileName.c_str(), fault.c_str());
        return;
    }
    for (StagePoint& point : points) {
        point.placedSideways = true;
        point.sidewaysMapPosition = places.at(point.name);
    }
}

std::vector<engine::Vec2> ModelManager::mapPositionsOf(const std::vector<StagePoint>& points,
                                                       engine::Size visibleSize) {
    // The first point can speak for all because placeSideways marks every point or none. The test
    // for an empty list must come before front().
    const bool sideways = boardFitsFigure(visibleSize) && !points.empty() && points.front().placedSideways;
    std::vector<engine::Vec2> positions;
    positions.reserve(points.size());
    for (const StagePoint& point : points) {
        positions.push_back(sideways ? point.sidewaysMapPosition : point.mapPosition);
    }
    return positions;
}

bool ModelManager::loadDataWithStage(int stage) {
    // The old stage goes before the new file is read, so a failed load leaves empty lists and the
    // default pick radius, not the previous stage.
    releasePoints();
    pickRadius_ = kBoardPickRadius;
    std::optional<std::vector<StagePoint>> read = readStageFile(stageFileName(stage), &loadError_);
    if (!read) return false;
    stage_ = std::move(*read);
    // The fit of a sideways board depends on the whole figure, so it is placed once all is read.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const BoardPlacement placement = placeOnBoard(mapPositionsOf(stage_, visible), visible);
    // Position i belongs to stage point i, because mapPositionsOf keeps the order of the points.
    for (size_t i = 0; i < stage_.size(); ++i) {
        points_.emplace_back(PointObject::create(stage_[i], placement.positions[i]));
    }
    // Taken from the same placement as the positions, so the reach of the finger matches the scale
    // at which the figure was fitted.
    pickRadius_ = placement.pickRadius;
    return true;
}
