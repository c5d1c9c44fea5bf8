/*
 * Judges a list of stage verdicts as one set and answers in lines of text, either faults or a
 * summary for the report. setFaults first looks for an empty list and for gaps in the numbering,
 * then runs segmentFaults, difficultyFaults and varietyFaults, and last compares the stages in
 * pairs with sameFigure. The difficulty rule and the summary share rankCorrelation, which works on
 * what ranks gives it. The verdicts must come in increasing stage order, because front() and
 * back() stand for the first and the last stage. Nothing is kept between calls.
 */
#include "StageSetRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace stage_set_rules {

namespace {

using engine::Vec2;

// Moves and scales a figure so that its bounding box becomes the unit square: (100, 200) and (300,
// 600) become (0, 0) and (1, 1). Width and height are scaled separately, so figures that differ
// only in size, place or proportions come out alike.
std::vector<Vec2> normalised(const std::vector<Vec2>& shape) {
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const Vec2& p : shape) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // A straight upright or level line has no extent in one direction. The floor avoids a division
    // by zero, and as each distance from the low edge is then 0, that coordinate becomes 0.
    const float width = std::max(right - left, 1e-6f);
    const float height = std::max(top - bottom, 1e-6f);
    std::vector<Vec2> result;
    for (const Vec2& p : shape) result.push_back({(p.x - left) / width, (p.y - bottom) / height});
    return result;
}

// The eight ways to lay a square onto itself: four keep the axes and four swap them. They fit only
// normalised points, since 1 - x maps the range 0 to 1 onto itself.
const std::array<std::function<Vec2(Vec2)>, 8> kSymmetries = {
    [](Vec2 p) { return p; },
    [](Vec2 p) { return Vec2(1 - p.x, p.y); },
    [](Vec2 p) { return Vec2(p.x, 1 - p.y); },
    [](Vec2 p) { return Vec2(1 - p.x, 1 - p.y); },
    [](Vec2 p) { return Vec2(p.y, p.x); },
    [](Vec2 p) { return Vec2(1 - p.y, p.x); },
    [](Vec2 p) { return Vec2(p.y, 1 - p.x); },
    [](Vec2 p) { return Vec2(1 - p.y, 1 - p.x); },
};

// Renames the ends of each segment through renumber, which needs an entry for every point index in
// use. Renaming can turn the order round, so each pair is stored smaller index first: segment 0-1
// with renumber {5, 2} becomes (2, 5). As sets, two figures compare equal whatever order their
// segments are listed in.
std::set<std::pair<int, int>> edgeSet(const std::vector<stage_rules::Segment>& segments,
                                      const std::vector<int>& renumber) {
    std::set<std::pair<int, int>> edges;
    for (const stage_rules::Segment& s : segments) {
        const int a = renumber[static_cast<size_t>(s.from)];
        const int b = renumber[static_cast<size_t>(s.to)];
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    return edges;
}

// Needs at least one verdict, as difficultyFaults does too. Each bound applies only when the stage
// at that end really is stage 1 or stage 100; in an incomplete folder another stage is not
// measured by it, and setFaults reports the gap instead.
std::vector<std::string> segmentFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    const StageVerdict& first = stages.front();
    if (first.stage == 1 && (first.segments < kFirstStageMinSegments ||
                             first.segments > kFirstStageMaxSegments)) {
        faults.push_back(stage_rules::format("stage 1 has %d segments, not %d or %d",
                                             first.segments, kFirstStageMinSegments,
                                             kFirstStageMaxSegments));
    }
    const StageVerdict& last = stages.back();
    if (last.stage == kStageCount &&
        (last.segments < kLastStageMinSegments || last.segments > kLastStageMaxSegments)) {
        faults.push_back(stage_rules::format("stage %d has %d segments, not about 45",
                                             kStageCount, last.segments));
    }
    return faults;
}

// Together with failChances this makes the two parallel lists for rankCorrelation: entry k of both
// belongs to the same stage.
std::vector<double> stageNumbers(const std::vector<StageVerdict>& stages) {
    std::vector<double> numbers;
    for (const StageVerdict& v : stages) numbers.push_back(v.stage);
    return numbers;
}

std::vector<double> failChances(const std::vector<StageVerdict>& stages) {
    std::vector<double> chances;
    for (const StageVerdict& v : stages) chances.push_back(v.difficulty.failChance);
    return chances;
}

std::vector<std::string> difficultyFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    // With fewer than two stages, or the same chance throughout, the correlation is 0 and this
    // rule counts as broken.
    const double correlation = rankCorrelation(stageNumbers(stages), failChances(stages));
    if (correlation < kMinDifficultyCorrelation) {
        faults.push_back(
            stage_rules::format("difficulty rises too little with the stage number: Spearman %.3f, "
                                "at least %.2f wanted",
                                correlation, kMinDifficultyCorrelation));
    }
    // Gathers the numbers first, so that the rule gives one line however many stages break it.
    std::string unfailable;
    for (const StageVerdict& v : stages) {
        if (v.stage >= kFirstStageThatMustBeFailable && !v.difficulty.canFail) {
            unfailable += (unfailable.empty() ? "" : ", ") + std::to_string(v.stage);
        }
    }
    if (!unfailable.empty()) {
        faults.push_back("no stroke from a valid start gets stuck in stage " + unfailable +
                         ": from stage " + std::to_string(kFirstStageThatMustBeFailable) +
                         " on, every stage can be failed");
    }
    const StageVerdict& last = stages.back();
    if (last.stage == kStageCount) {
        // Only strictly greater chances count, so ties do not push the last stage down. Four
        // harder stages still leave it fifth and pass; a fifth one breaks the rule.
        const long harder = std::count_if(stages.begin(), stages.end(), [&](const StageVerdict& v) {
            return v.difficulty.failChance > last.difficulty.failChance;
        });
        if (harder >= kLastStageAmongHardest) {
            faults.push_back(
                stage_rules::format("%ld stages are harder than stage %d, which must be among the "
                                    "%d hardest",
                                    harder, kStageCount, kLastStageAmongHardest));
        }
    }
    return faults;
}

std::vector<std::string> varietyFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    int late = 0, withOddPair = 0;
    std::map<std::string, std::vector<int>> families;
    for (const StageVerdict& v : stages) {
        if (v.stage >= kFirstStageOfOddHalf) {
            ++late;
            // A connected figure that one stroke clears has either no odd points or exactly two,
            // and with two the stroke must start at one of them.
            if (v.oddPoints == 2) ++withOddPair;
        }
        if (v.stage >= kFirstStageOfVariedFamilies && !v.family.empty()) {
            families[v.family].push_back(v.stage);
        }
    }
    // Doubling the count avoids rounding half of an odd number: of 5 late stages, 2 with an odd
    // pair fail (4 < 5) and 3 pass (6 is not below 5).
    if (late > 0 && 2 * withOddPair < late) {
        faults.push_back(
            stage_rules::format("only %d of the %d stages from %d on have two points with an odd "
                                "number of segments; at least half must",
                                withOddPair, late, kFirstStageOfOddHalf));
    }
    for (const auto& [family, members] : families) {
        if (static_cast<int>(members.size()) <= kMaxFamilyCount) continue;
        std::string numbers;
        for (int n : members) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        faults.push_back(stage_rules::format(
            "the family '%s' comes %zu times from stage %d on (%s); at most %d", family.c_str(),
            members.size(), kFirstStageOfVariedFamilies, numbers.c_str(), kMaxFamilyCount));
    }
    return faults;
}

// Gives each value its place in increasing order, counted from 1 and returned in the input's
// order. Equal values share the mean of the places they fill: {10, 20, 20, 30} gives 1, 2.5, 2.5,
// 4.
std::vector<double> ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> result(values.size());
    for (size_t first = 0; first < order.size();) {
        size_t end = first;
        while (end < order.size() && values[order[end]] == values[order[first]]) ++end;
        // first and end - 1 are places counted from 0, hence the + 1. For the two 20s above, first
        // is 1 and end is 3, so the shared rank is (1 + 2) / 2 + 1 = 2.5.
        const double shared = (static_cast<double>(first) + static_cast<double>(end - 1)) / 2 + 1;
        for (size_t k = first; k < end; ++k) result[order[k]] = shared;
        first = end;
    }
    return result;
}

}  // namespace

// Tries each symmetry on a's points, matches every moved point to the nearest point of b, and
// accepts when a's segments, renamed through that match, are b's segments. Figures without points
// are never the same.
bool sameFigure(const StageVerdict& a, const StageVerdict& b) {
    if (a.shape.size() != b.shape.size() || a.segmentList.size() != b.segmentList.size() ||
        a.shape.empty()) {
        return false;
    }
    const std::vector<Vec2> pa = normalised(a.shape);
    const std::vector<Vec2> pb = normalised(b.shape);
    // b keeps its own numbering, so its edges are built once and serve for all the symmetries.
    const std::vector<int> identity = [&] {
        std::vector<int> numbers(pb.size());
        for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int>(k);
        return numbers;
    }();
    const std::set<std::pair<int, int>> edgesB = edgeSet(b.segmentList, identity);
    for (const auto& symmetry : kSymmetries) {
        std::vector<int> match;
        for (const Vec2& p : pa) {
            const Vec2 moved = symmetry(p);
            int nearest = -1;
            // Starting at the tolerance means that a point of b farther away is not taken. If none
            // is near enough, nearest stays -1, the loop stops, and the short match rules this
            // symmetry out below.
            float best = kSameFigureTolerance;
            for (size_t k = 0; k < pb.size(); ++k) {
                const float d = moved.distance(pb[k]);
                if (d <= best) {
                    best = d;
                    nearest = static_cast<int>(k);
                }
            }
            if (nearest < 0) break;
            match.push_back(nearest);
        }
        if (match.size() == pa.size() && edgeSet(a.segmentList, match) == edgesB) return true;
    }
    return false;
}

// Pearson's correlation taken over the ranks, which is how Spearman's is defined when there are
// ties.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0;
    const std::vector<double> ra = ranks(a);
    const std::vector<double> rb = ranks(b);
    // Sharing ranks among ties leaves their sum unchanged, so the mean rank is (n + 1) / 2 for
    // both lists.
    const double mean = (static_cast<double>(a.size()) + 1) / 2;
    double both = 0, onlyA = 0, onlyB = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        both += (ra[k] - mean) * (rb[k] - mean);
        onlyA += (ra[k] - mean) * (ra[k] - mean);
        onlyB += (rb[k] - mean) * (rb[k] - mean);
    }
    // A list with one repeated value has no spread, and dividing by it would give no number.
    if (onlyA == 0 || onlyB == 0) return 0;
    return both / std::sqrt(onlyA * onlyB);
}

std::vector<std::string> difficultySummary(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> lines;
    if (stages.empty()) return lines;
    lines.push_back(stage_rules::format(
        "difficulty (the random player's chance of getting stuck): Spearman %.3f "
        "with the stage number",
        rankCorrelation(stageNumbers(stages), failChances(stages))));
    // Blocks are cut by position in the list, not by stage number, so a missing stage shifts the
    // later ones. The last block may be shorter, which is why the mean divides by end - start.
    for (size_t start = 0; start < stages.size(); start += kBlock) {
        const size_t end = std::min(stages.size(), start + kBlock);
        // The chances are shares from 0 to 1, so low starts at the top and high at the bottom.
        double sum = 0, low = 1, high = 0;
        int odd = 0;
        for (size_t k = start; k < end; ++k) {
            const double chance = stages[k].difficulty.failChance;
            sum += chance;
            low = std::min(low, chance);
            high = std::max(high, chance);
            if (stages[k].oddPoints == 2) ++odd;
        }
        lines.push_back(stage_rules::format(
            "stages %3d-%3d: fails %4.1f%% on average (%4.1f%% to %4.1f%%), %d "
            "with two odd points",
            stages[start].stage, stages[end - 1].stage,
            100 * sum / static_cast<double>(end - start), 100 * low, 100 * high, odd));
    }
    return lines;
}

std::vector<std::string> setFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    if (stages.empty()) return {"the folder holds no stage files"};
    // Place k must hold stage k + 1. Only the first gap is told, because it puts the later numbers
    // out of step too: 1, 2, 4, 5 gives only "stage 3 is missing".
    for (size_t k = 0; k < stages.size(); ++k) {
        if (stages[k].stage != static_cast<int>(k) + 1) {
            faults.push_back("stage " + std::to_string(k + 1) + " is missing");
            break;
        }
    }
    if (stages.back().stage != kStageCount) {
        faults.push_back("the game plays stages 1 to " + std::to_string(kStageCount) +
                         "; the last stage here is " + std::to_string(stages.back().stage));
    }
    // These three read front() or back() or rely on having stages, so they run only after the
    // early return for an empty list.
    for (const auto& rule : {segmentFaults, difficultyFaults, varietyFaults}) {
        for (const std::string& fault : rule(stages)) faults.push_back(fault);
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        for (size_t j = i + 1; j < stages.size(); ++j) {
            if (sameFigure(stages[i], stages[j])) {
                faults.push_back("stages " + std::to_string(stages[i].stage) + " and " +
                                 std::to_string(stages[j].stage) + " show the same figure");
            }
        }
    }
    return faults;
}

std::vector<std::string> fingerSummary(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> lines;
    for (size_t phone = 0; phone < std::size(stage_rules::kSidewaysPhoneFrames); ++phone) {
        // Both pointers are set by the first stage that has figures for this phone, so testing
        // leastReach below covers closest as well. On a tie the earlier stage stays.
        const StageVerdict* leastReach = nullptr;
        const StageVerdict* closest = nullptr;
        for (const StageVerdict& stage : stages) {
            if (stage.fingers.size() <= phone) continue;   // a file that broke a file rule
            const stage_rules::FingerFigures& f = stage.fingers[phone];
            if (!leastReach || f.reachShare < leastReach->fingers[phone].reachShare) leastReach = &stage;
            if (!closest || f.closestDp < closest->fingers[phone].closestDp) closest = &stage;
        }
        if (!leastReach) continue;
        const engine::Size frame = stage_rules::kSidewaysPhoneFrames[phone];
        lines.push_back(stage_rules::format(
            "sideways on %gx%g: the finger's reach at least %.2f of upright (stage %d), points at "
            "least %.1f dp apart (stage %d)", static_cast<double>(frame.width),
            static_cast<double>(frame.height), leastReach->fingers[phone].reachShare,
            leastReach->stage, closest->fingers[phone].closestDp, closest->stage));
    }
    return lines;
}

}  // namespace stage_set_rules
