#pragma once
// Loads one stage file at a time into the ordered list of its points. A process-wide singleton.
#include <optional>
#include <string>
#include <vector>

#include "Utils/BoardMapping.h"
#include "Utils/StagePoint.h"
#include "engine/core/Ref.h"

class PointObject;
namespace engine {
struct TmxObjectGroup;
}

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
    // The object group that holds a stage's sideways figure: one point object per point, of the
    // same name, placed for a wide board. Tiled shows it as a layer of its own.
    static constexpr const char* kSidewaysGroupName = "sideways";
    // Every object of the stage file, found through the search paths, in file order, but for the
    // sideways figure, which gives the points their sideways places. nullopt, with the reason in
    // *error, when the file cannot be read as a tile map or holds more than StageLimits allow
    // (that with a log line). A sideways figure that does not place every point exactly once is
    // set aside with a log line. Needs no running game.
    static std::optional<std::vector<StagePoint>> readStageFile(const std::string& fileName,
                                                                std::string* error);
    // The points' map positions, in their order, as a window of that visible size shows them:
    // what BoardMapping places. A board that fits its figure (sideways) takes the sideways figure
    // where the stage has one.
    static std::vector<engine::Vec2> mapPositionsOf(const std::vector<StagePoint>& points,
                                                    engine::Size visibleSize);

    virtual ~ModelManager();

protected:
    ModelManager() = default;
    virtual bool init() { return true; }

private:
    void releasePoints();
    static void placeSideways(const std::string& fileName, const engine::TmxObjectGroup& group,
                              std::vector<StagePoint>& points);
    std::vector<StagePoint> stage_;
    std::vector<engine::RefPtr<PointObject>> points_;
    std::string loadError_;
    float pickRadius_ = kBoardPickRadius;
};
