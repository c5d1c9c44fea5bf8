#include "StageSetRules.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>
#include <utility>

namespace stage_set_rules {

namespace {

using engine::Vec2;

std::vector<Vec2> normalised(const std::vector<Vec2>& shape) {
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const Vec2& p : shape) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const float width = std::max(right - left, 1e-6f);
    const float height = std::max(top - bottom, 1e-6f);
    std::vector<Vec2> result;
    for (const Vec2& p : shape) result.push_back({(p.x - left) / width, (p.y - bottom) / height});
    return result;
}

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

std::vector<std::string> difficultyFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    const auto segmentsOf = [&](size_t k) { return stages[k].segments; };
    if (stages.front().stage == 1 && (segmentsOf(0) < kFirstStageMinSegments ||
                                      segmentsOf(0) > kFirstStageMaxSegments)) {
        faults.push_back("stage 1 has " + std::to_string(segmentsOf(0)) + " segments, not " +
                         std::to_string(kFirstStageMinSegments) + " or " +
                         std::to_string(kFirstStageMaxSegments));
    }
    const StageVerdict& last = stages.back();
    if (last.stage == kStageCount &&
        (last.segments < kLastStageMinSegments || last.segments > kLastStageMaxSegments)) {
        faults.push_back("stage " + std::to_string(kStageCount) + " has " +
                         std::to_string(last.segments) + " segments, not about 45");
    }
    for (size_t k = 1; k < stages.size(); ++k) {
        if (segmentsOf(k) < segmentsOf(k - 1) - kMaxSegmentDrop) {
            faults.push_back("stage " + std::to_string(stages[k].stage) + " has " +
                             std::to_string(segmentsOf(k)) + " segments after " +
                             std::to_string(segmentsOf(k - 1)));
        }
    }
    double previousMean = -1;
    for (size_t start = 0; start + kBlock <= stages.size(); start += kBlock) {
        double sum = 0;
        for (size_t k = start; k < start + kBlock; ++k) sum += segmentsOf(k);
        const double mean = sum / kBlock;
        if (previousMean >= 0 && mean <= previousMean) {
            faults.push_back("stages " + std::to_string(stages[start].stage) + "-" +
                             std::to_string(stages[start + kBlock - 1].stage) +
                             " have no more segments on average than the ten before");
        }
        previousMean = mean;
    }
    return faults;
}

}  // namespace

bool sameFigure(const StageVerdict& a, const StageVerdict& b) {
    if (a.shape.size() != b.shape.size() || a.segmentList.size() != b.segmentList.size() ||
        a.shape.empty()) {
        return false;
    }
    const std::vector<Vec2> pa = normalised(a.shape);
    const std::vector<Vec2> pb = normalised(b.shape);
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

std::vector<std::string> setFaults(const std::vector<StageVerdict>& stages) {
    std::vector<std::string> faults;
    if (stages.empty()) return {"the folder holds no stage files"};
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
    for (const std::string& fault : difficultyFaults(stages)) faults.push_back(fault);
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

}  // namespace stage_set_rules
