#pragma once
// A stage as the game sees it on a phone of a given visible height: its points read by
// ModelManager and PointObject, and the segment table the board builds from them.
#include <string>
#include <vector>

#include "Utils/SegmentTable.h"
#include "engine/core/Geometry.h"

struct LoadedPoint {
    std::string name;
    engine::Vec2 position;               // board position in design points
    std::vector<engine::Vec2> entries;   // (neighbour number, segment count), in property order
};

struct LoadedStage {
    bool fileRead = false;
    std::string loadError;               // the loader's reason when fileRead is false
    int visibleHeight = 0;
    std::vector<LoadedPoint> points;     // file order
    SegmentTable table;
};

// Sets the engine up as a portrait phone whose window is 320 x visibleHeight design points
// (content scale 2) with its resources under resourceRoot, then loads the stage.
LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight);
