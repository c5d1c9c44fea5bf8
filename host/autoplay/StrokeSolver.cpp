/*
 * Finds the stroke in three stages: it copies the table into a matrix of untraced segments, checks
 * the degrees of the points, then walks the matrix until it is used up. An empty result stands for
 * every refusal, whether the table is malformed, too large, or has no single stroke.
 */
#include "StrokeSolver.h"

#include <algorithm>

#include "Utils/SegmentTable.h"

std::vector<int> solveStroke(const SegmentTable& table) {
    const int count = table.size();
    std::vector<std::vector<int>> remaining(static_cast<size_t>(count),
                                            std::vector<int>(static_cast<size_t>(count), 0));
    std::vector<long long> degree(static_cast<size_t>(count), 0);
    long long segments = 0;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const int here = std::max(0, table.get(i, j));
            // The walk takes a segment out of both points' rows, so the two entries must agree.
            if (here != std::max(0, table.get(j, i))) return {};
            if (here == 0) continue;
            if (i == j) return {};
            remaining[static_cast<size_t>(i)][static_cast<size_t>(j)] = here;
            degree[static_cast<size_t>(i)] += here;
            // Counts a pair once, while degree gets it from both rows: a double segment between 0
            // and 1 adds 2 here and 2 to both degrees.
            if (i < j) segments += here;
            if (segments > kMaxSolvableSegments) return {};
        }
    }
    if (segments == 0) return {};

    std::vector<int> odd;
    int firstWithSegment = -1;
    for (int i = 0; i < count; ++i) {
        if (degree[static_cast<size_t>(i)] % 2 != 0) odd.push_back(i);
        if (firstWithSegment < 0 && degree[static_cast<size_t>(i)] > 0) firstWithSegment = i;
    }
    // A stroke leaves a point as often as it enters it, except at its two ends, so more than two
    // odd points rule it out.
    if (odd.size() != 0 && odd.size() != 2) return {};

    // Hierholzer: walk on until stuck, then back up, writing the points down as they are left.
    std::vector<int> nextNeighbour(static_cast<size_t>(count), 0);
    std::vector<int> walk{odd.empty() ? firstWithSegment : odd.front()};
    std::vector<int> stroke;
    while (!walk.empty()) {
        const int at = walk.back();
        std::vector<int>& row = remaining[static_cast<size_t>(at)];
        // Never moves back: counts in a row only fall, so a neighbour once used up stays so.
        int& next = nextNeighbour[static_cast<size_t>(at)];
        while (next < count && row[static_cast<size_t>(next)] == 0) ++next;
        if (next < count) {
            --row[static_cast<size_t>(next)];
            --remaining[static_cast<size_t>(next)][static_cast<size_t>(at)];
            walk.push_back(next);
        } else {
            // With segments 0-1, 0-2, 0-3 and 2-3 the walk gets stuck at 1, backs up to 0 and goes
            // round 2, 3, 0. The points are written as 1, 0, 3, 2, 0, which reversed is the stroke
            // 0, 2, 3, 0, 1.
            stroke.push_back(at);
            walk.pop_back();
        }
    }
    std::reverse(stroke.begin(), stroke.end());
    // Segments left in another piece of the figure were never reached.
    if (static_cast<long long>(stroke.size()) != segments + 1) return {};
    return stroke;
}
