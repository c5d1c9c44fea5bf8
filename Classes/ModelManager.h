#pragma once
// Loads one stage file at a time into the ordered list of its points. A process-wide singleton.
#include <optional>
#include <string>
#include <vector>

#include "Utils/BoardMapping.h"
#include "Utils/StagePoint.h"
#include "engine/core/Ref.h"

class PointObject;

class ModelManager {
public:
    static ModelManager* getInstance();

    // Replaces the point list with the points of "maps/map_stage<stage>.tmx", placed on the board
    // of the running window. False, with an empty list, when the file cannot be read or holds more
    // than StageLimits allow (with a log line).
    bool loadDataWithStage(int stage);
    // Why the last load gave no points; empty after a load that read the file.
    const std::string& getLoadError() const { return loadError_; }
    int numberOfPoints() const { return static_cast<int>(points_.size()); }
    // The points of the loaded stage in file order (object groups in order, then objects in
    // order). Valid until the next load.
    const std::vector<engine::RefPtr<PointObject>>& getPoints() const { return points_; }
    // The same points as numbers of the authored map.
    const std::vector<StagePoint>& getStagePoints() const { return stage_; }
    // How close the finger must come to a point of the loaded stage: it shrinks with a figure
    // fitted to a sideways board (BoardMapping.h).
    float getPickRadius() const { return pickRadius_; }

    // "maps/map_stage<stage>.tmx".
    static std::string stageFileName(int stage);
    // Every object of the stage file, found through the search paths, in file order. nullopt, with
    // the reason in *error, when the file cannot be read as a tile map or holds more than
    // StageLimits allow (that with a log line). Needs no running game.
    static std::optional<std::vector<StagePoint>> readStageFile(const std::string& fileName,
                                                                std::string* error);
    // The points' map positions, in their order: what BoardMapping places.
    static std::vector<engine::Vec2> mapPositionsOf(const std::vector<StagePoint>& points);

    virtual ~ModelManager();

protected:
    ModelManager() = default;
    virtual bool init() { return true; }

private:
    void releasePoints();
    std::vector<StagePoint> stage_;
    std::vector<engine::RefPtr<PointObject>> points_;
    std::string loadError_;
    float pickRadius_ = kBoardPickRadius;
};
