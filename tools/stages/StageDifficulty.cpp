/*
 * Estimates how easily a figure is failed by playing random strokes on it, and searches exactly
 * for a failing stroke when the random ones found none. measure turns the segments into adjacency
 * lists, picks the valid starts and counts the strokes that get stuck. A small figure that never
 * failed then goes to StuckSearch, which remembers positions that end well and works within a
 * budget of positions.
 */
#include "StageDifficulty.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace stage_difficulty {

namespace {

// A segment is listed at both of its ends under the same index, so tracing it from one end also
// closes it at the other.
struct Link {
    int to;
    int segment;
};

using Links = std::vector<std::vector<Link>>;

// splitmix64: a fixed sequence of choices on every machine and standard library.
class Choices {
public:
    // count must not be 0, as the remainder would be undefined. Both callers keep to this: a
    // stroke with no open segment has already returned, and a figure with segments has at least
    // one start.
    int below(size_t count) { return static_cast<int>(next() % count); }

private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 0x5354524f4b45ULL;
};

// One random stroke from the start; true when it gets stuck with segments left.
bool randomStrokeFails(const Links& links, int start, size_t segmentCount, Choices& choices,
                       std::vector<char>& traced, std::vector<Link>& open) {
    traced.assign(segmentCount, 0);
    int at = start;
    for (size_t done = 0; done < segmentCount; ++done) {
        open.clear();
        for (const Link& link : links[static_cast<size_t>(at)]) {
            if (!traced[static_cast<size_t>(link.segment)]) open.push_back(link);
        }
        if (open.empty()) return true;
        const Link& taken = open[static_cast<size_t>(choices.below(open.size()))];
        traced[static_cast<size_t>(taken.segment)] = 1;
        at = taken.to;
    }
    return false;
}

// The exact search, for figures of up to 128 segments: the segments still to trace are two words
// of bits, and a position (point, segments left) once found to end well is not searched again.
constexpr size_t kSearchedSegments = 128;

// Segment s is bit s % 64 of word s / 64, so segment 70 is bit 6 of word 1.
struct Position {
    int at;
    std::array<uint64_t, 2> left;
    bool operator==(const Position& other) const { return at == other.at && left == other.left; }
};

struct PositionHash {
    size_t operator()(const Position& p) const {
        return std::hash<uint64_t>()(p.left[0] * 31 + p.left[1]) ^
               (static_cast<size_t>(p.at) * 0x9e3779b97f4a7c15ULL);
    }
};

class StuckSearch {
public:
    explicit StuckSearch(const Links& links) : links_(links) {}

    // Whether some stroke from the start gets stuck; nullopt when the search gave up.
    std::optional<bool> fromStart(int start, size_t segmentCount) {
        Position position{start, {0, 0}};
        for (size_t s = 0; s < segmentCount; ++s) position.left[s / 64] |= 1ULL << (s % 64);
        const bool stuck = reachesStuck(position);
        if (gaveUp_) return std::nullopt;
        return stuck;
    }

private:
    bool reachesStuck(const Position& position) {
        if (position.left[0] == 0 && position.left[1] == 0) return false;
        // Once gaveUp_ is set, false no longer means that the position ends well; it only unwinds
        // the recursion. Positions stored on the way out are not proven either, which does no harm
        // because fromStart answers nullopt from then on.
        if (gaveUp_ || endsWell_.count(position)) return false;
        if (++searched_ > kMaxSearchedPositions) {
            gaveUp_ = true;
            return false;
        }
        bool moved = false;
        for (const Link& link : links_[static_cast<size_t>(position.at)]) {
            const size_t word = static_cast<size_t>(link.segment) / 64;
            const uint64_t bit = 1ULL << (static_cast<size_t>(link.segment) % 64);
            if (!(position.left[word] & bit)) continue;
            moved = true;
            Position next = position;
            next.at = link.to;
            next.left[word] &= ~bit;
            if (reachesStuck(next)) return true;
        }
        if (!moved) return true;
        // What can follow depends only on the point and the segments left, so the entry also holds
        // for later starts. The budget in searched_ is shared between starts in the same way.
        endsWell_.insert(position);
        return false;
    }

    const Links& links_;
    std::unordered_set<Position, PositionHash> endsWell_;
    long long searched_ = 0;
    bool gaveUp_ = false;
};

}  // namespace

Difficulty measure(int pointCount, const std::vector<stage_rules::Segment>& segments) {
    if (segments.empty() || pointCount <= 0) return {};
    Links links(static_cast<size_t>(pointCount));
    for (size_t s = 0; s < segments.size(); ++s) {
        const stage_rules::Segment& segment = segments[s];
        links[static_cast<size_t>(segment.from)].push_back({segment.to, static_cast<int>(s)});
        links[static_cast<size_t>(segment.to)].push_back({segment.from, static_cast<int>(s)});
    }
    std::vector<int> odd, anywhere;
    for (int k = 0; k < pointCount; ++k) {
        const size_t degree = links[static_cast<size_t>(k)].size();
        if (degree % 2 != 0) odd.push_back(k);
        if (degree > 0) anywhere.push_back(k);
    }
    if (odd.size() != 0 && odd.size() != 2) return {1.0, true};
    const std::vector<int>& starts = odd.empty() ? anywhere : odd;

    Choices choices;
    std::vector<char> traced;
    std::vector<Link> open;
    int failures = 0;
    // With 100 segments the quotient is 40000 and is cut to 20000 strokes; with 1000 segments it
    // is 4000.
    const int strokes = static_cast<int>(
        std::clamp<long long>(kMaxTracedSegments / static_cast<long long>(segments.size()), 1, kRandomStrokes));
    for (int stroke = 0; stroke < strokes; ++stroke) {
        const int start = starts[static_cast<size_t>(choices.below(starts.size()))];
        if (randomStrokeFails(links, start, segments.size(), choices, traced, open)) ++failures;
    }
    Difficulty difficulty;
    difficulty.failChance = static_cast<double>(failures) / strokes;
    difficulty.canFail = failures > 0;
    // One failed random stroke already proves that the stage can be failed. When the search finds
    // a stuck stroke that they all missed, canFail becomes true while failChance stays 0.
    if (!difficulty.canFail && segments.size() <= kSearchedSegments) {
        StuckSearch search(links);
        for (int start : starts) {
            if (search.fromStart(start, segments.size()).value_or(false)) difficulty.canFail = true;
        }
    }
    return difficulty;
}

}  // namespace stage_difficulty
