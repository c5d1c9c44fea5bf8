#pragma once
// Rules over the whole set of stages: the game plays stages 1 to 100, difficulty rises from two
// or three segments to about forty-five, and no figure comes twice, not even mirrored or turned.
#include <string>
#include <vector>

#include "StageCheck.h"

namespace stage_set_rules {

inline constexpr int kStageCount = 100;
inline constexpr int kFirstStageMinSegments = 2;
inline constexpr int kFirstStageMaxSegments = 3;
inline constexpr int kLastStageMinSegments = 42;
inline constexpr int kLastStageMaxSegments = 48;
// A stage may have a few segments fewer than the one before, but every ten stages have more
// segments on average than the ten before.
inline constexpr int kMaxSegmentDrop = 3;
inline constexpr int kBlock = 10;
// Two figures are the same when, scaled to the same box, every point of one lies this close (a
// share of the box) to a point of the other under some mirroring or quarter turn, with the same
// segments between them.
inline constexpr float kSameFigureTolerance = 0.06f;

// The verdicts in stage order, one per stage file found.
std::vector<std::string> setFaults(const std::vector<StageVerdict>& stages);

bool sameFigure(const StageVerdict& a, const StageVerdict& b);

}  // namespace stage_set_rules
