#pragma once
// A stage as the game sees it on a window of a given visible size: its points read by the game's
// own stage reader, placed on the board as the game places them (BoardMapping), and the stroke
// model the board plays them with. Needs no running game.
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "StrokeModel.h"
#include "Utils/BoardMapping.h"
#include "Utils/StagePoint.h"
#include "engine/core/Geometry.h"

// Windows keep the base width of the screens, in design points: upright, and sideways or square.
inline constexpr float kUprightBoardWidth = AppDelegate::kPortraitDesignSize.width;
inline constexpr float kSidewaysBoardWidth = AppDelegate::kLandscapeDesignSize.width;

struct LoadedStage {
    bool fileRead = false;
    std::string loadError;                 // the reader's reason when fileRead is false
    engine::Size visibleSize;
    std::vector<StagePoint> points;        // file order
    BoardPlacement placement;              // each point's board position, same order
    StrokeModel model;

    const SegmentTable& table() const { return model.table(); }
};

// Reads stage `stage` from the resources under resourceRoot and places it on a window of that
// visible size in design points; the second form is a portrait phone of 320 x visibleHeight.
LoadedStage loadStage(const std::string& resourceRoot, int stage, engine::Size visibleSize);
LoadedStage loadStage(const std::string& resourceRoot, int stage, int visibleHeight);
