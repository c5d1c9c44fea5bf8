#pragma once
// Loads one stage file at a time into the ordered list of its points. A process-wide singleton.
#include <string>
#include <vector>

#include "Utils/BoardMapping.h"

class PointObject;

class ModelManager {
public:
    static ModelManager* getInstance();

    // Replaces the point list with the points of "maps/map_stage<stage>.tmx". False, with an empty
    // list, when the file cannot be read or holds more than StageLimits allow (with a log line).
    bool loadDataWithStage(int stage);
    // Why the last load gave no points; empty after a load that read the file.
    const std::string& getLoadError() const { return loadError_; }
    int numberOfPoints() const { return static_cast<int>(points_.size()); }
    // The points of the loaded stage in file order (object groups in order, then objects in
    // order). Valid until the next load.
    const std::vector<PointObject*>& getPoints() const { return points_; }
    // How close the finger must come to a point of the loaded stage: it shrinks with a figure
    // fitted to a sideways board (BoardMapping.h).
    float getPickRadius() const { return pickRadius_; }

    virtual ~ModelManager();

protected:
    ModelManager() = default;
    virtual bool init() { return true; }

private:
    void releasePoints();
    bool refuse(const char* fileName, const std::string& why);   // logs, keeps why, gives false
    std::vector<PointObject*> points_;   // each retained
    std::string loadError_;
    float pickRadius_ = kBoardPickRadius;
};
