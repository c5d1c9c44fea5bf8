#pragma once
// Everything the tool proves about one stage: the file rules once, then the geometry and a stroke
// replayed on the board at every phone height. What the set rules need is kept with the verdict.
#include <string>
#include <vector>

#include "StageDifficulty.h"
#include "StageRules.h"

struct StageVerdict {
    int stage = 0;
    int points = 0;
    int segments = 0;
    int oddPoints = 0;
    stage_difficulty::Difficulty difficulty;
    // The map properties "title" and "family" (the kind of pattern; empty for a picture).
    std::string title;
    std::string family;
    std::vector<std::string> faults;
    // The figure for comparing stages: point positions on the map (y up) and its segments.
    std::vector<engine::Vec2> shape;
    std::vector<stage_rules::Segment> segmentList;
    // On each sideways phone (stage_rules::kSidewaysPhoneFrames), in order.
    std::vector<stage_rules::FingerFigures> fingers;

    bool passes() const { return faults.empty(); }
};

StageVerdict checkStage(const std::string& resourceRoot, int stage);
