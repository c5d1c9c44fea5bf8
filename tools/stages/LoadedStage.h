#pragma once
// A stage as the game sees it on a phone of a given visible height: its points read by the game's
// own stage reader, placed on the board as the game places them, and the stroke model the board
// plays them with. Needs no running game.
#include <string>
#include <vector>

#include "StrokeModel.h"
#include "Utils/StagePoint.h"
#include "engine/core/Geometry.h"

// Portrait phones keep the base width of the screens, in design points.
inline constexpr float kUprightBoardWidth = 320.0f;

struct LoadedStage {
    bool fileRead = false;
    std::string loadError;                 // the reader's reason when fileRead is false
    int visibleHeight = 0;
    std::vector<StagePoint> points;        // file order
    std::vector<engine::Vec2> positions;   // each point's board position, same order
    StrokeModel model;

    const SegmentTable& table() const { return model.table(); }
};

// Reads stage `stage` from the resources under resourceRoot and places it on a portrait phone
// whose window is 320 x visibleHeight design points.
LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight);
