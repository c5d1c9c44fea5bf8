#pragma once
// Rules over the whole set of stages: the game plays stages 1 to 100; difficulty (the random
// player's chance of getting stuck, StageDifficulty.h) rises with the stage number, from two or
// three segments to about forty-five; the later stages ask for the start at an odd point often
// and do not keep to a few kinds of pattern; and no figure comes twice, not even mirrored or
// turned.
#include <string>
#include <vector>

#include "StageCheck.h"

namespace stage_set_rules {

inline constexpr int kStageCount = 100;
inline constexpr int kFirstStageMinSegments = 2;
inline constexpr int kFirstStageMaxSegments = 3;
inline constexpr int kLastStageMinSegments = 42;
inline constexpr int kLastStageMaxSegments = 48;
// Spearman's rank correlation between stage number and difficulty.
inline constexpr double kMinDifficultyCorrelation = 0.9;
// The first stages teach the game and may be impossible to fail; from this one on, none is.
inline constexpr int kFirstStageThatMustBeFailable = 11;
// The last stage is among this many hardest.
inline constexpr int kLastStageAmongHardest = 5;
// From this stage on, at least half the stages have two points with an odd number of segments,
// so that where the stroke starts matters.
inline constexpr int kFirstStageOfOddHalf = 51;
// From this stage on, no family of pattern figures (the map property "family") comes more than
// this many times; pictures carry no family.
inline constexpr int kFirstStageOfVariedFamilies = 71;
inline constexpr int kMaxFamilyCount = 4;
// The report sums difficulty up over blocks of this many stages.
inline constexpr int kBlock = 10;
// Two figures are the same when, scaled to the same box, every point of one lies this close (a
// share of the box) to a point of the other under some mirroring or quarter turn, with the same
// segments between them.
inline constexpr float kSameFigureTolerance = 0.06f;

// The verdicts in stage order, one per stage file found.
std::vector<std::string> setFaults(const std::vector<StageVerdict>& stages);

bool sameFigure(const StageVerdict& a, const StageVerdict& b);

// Spearman's rank correlation of two equally long lists (tied values share their mean rank); 0
// when either list has fewer than two different values.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// How difficulty runs over the set: the correlation with the stage number, then the mean
// failure chance of each ten stages, as lines for the report.
std::vector<std::string> difficultySummary(const std::vector<StageVerdict>& stages);
// On each sideways phone, the least share of the upright reach and the closest two points of
// the stages, and which stages they are.
std::vector<std::string> fingerSummary(const std::vector<StageVerdict>& stages);

}  // namespace stage_set_rules
