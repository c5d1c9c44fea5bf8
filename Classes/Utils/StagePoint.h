#pragma once
// One point of a stage figure as numbers, read once from its object in the stage's tile map. The
// board, the stage tool, the stroke solver and the benchmarks all start from these.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// "q,m" on point p: m segments join p and the point numbered q.
struct NeighbourEntry {
    int neighbour = 0;
    int count = 0;

    bool operator==(const NeighbourEntry& other) const {
        return neighbour == other.neighbour && count == other.count;
    }
};

struct StagePoint {
    std::string name;                       // the point's number as written, checked by its readers
    // Where the tile-map reader puts the object: design points, y up, on the authored map (640
    // points high). The board maps it onto the window.
    engine::Vec2 mapPosition;
    std::vector<NeighbourEntry> entries;    // property order: "angle1", "angle2", ...
    // Where the point stands in the stage's sideways figure, drawn for a wide board (the object of
    // the same name in the object group "sideways"), in the same units as mapPosition. A stage
    // whose sideways figure is missing or does not place every point has none for any point.
    bool placedSideways = false;
    engine::Vec2 sidewaysMapPosition;
};
