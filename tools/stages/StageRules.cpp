/*
 * Holds the rules a stage must meet and the measurements behind them. fileFaults comes first,
 * since the other rules read a table that it has found consistent. spreadFaults works on map
 * positions, geometryFaults on board positions in one window, and fingerFaults on physical
 * distances on a phone held sideways. They write to a FaultReport passed in by the caller, under a
 * short rule name, and number points from 1 in the text while the code counts from 0.
 * usableMapArea and usableSidewaysBox turn the same limits round, giving the room a figure may
 * take.
 */
#include "StageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <set>

#include "ModelManager.h"
#include "StrokeSolver.h"
#include "Utils/DataTypeHelper.h"
#include "Utils/StageLimits.h"

namespace stage_rules {

namespace {

using engine::Vec2;

// Projects p on the line through a and b and holds the foot between the ends. For a (0, 0), b (10,
// 0) and p (13, 4), t is 1.3, cut to 1, and the distance is 5, measured to b. When a and b
// coincide, t is 0 and the result is the distance to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

// How far off one line two segments may be and still be told as overlapping.
constexpr float kOverlapSlack = 0.5f;

// Segments a-b and c-d on one line sharing a stretch of positive length.
bool overlap(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float length = a.distance(b);
    if (length <= 0.0f) return false;   // a segment between two points in one place: told apart
    const Vec2 u = (b - a) * (1.0f / length);
    // u has length 1, so this cross product is the distance of p from the line in board units and
    // can be compared with the slack directly.
    auto offLine = [&](Vec2 p) { return std::fabs((p.x - a.x) * u.y - (p.y - a.y) * u.x); };
    if (offLine(c) > kOverlapSlack || offLine(d) > kOverlapSlack) return false;
    auto along = [&](Vec2 p) { return (p.x - a.x) * u.x + (p.y - a.y) * u.y; };
    const float low = std::min(along(c), along(d));
    const float high = std::max(along(c), along(d));
    // With a-b running from 0 to 10, a segment from 10 to 20 on the same line shares 0 and passes,
    // so segments may continue straight through a common point. One from 8 to 20 shares 2 and is
    // told.
    return std::min(length, high) - std::max(0.0f, low) > kOverlapSlack;
}

// Rounding can push the cosine of two nearly parallel vectors just past 1, where acos gives NaN.
// NaN is not less than the minimum angle, so without the clamp the narrowest angles would go
// untold.
float angleDegrees(Vec2 u, Vec2 v) {
    if (u.length() <= 0.0f || v.length() <= 0.0f) return 180.0f;   // told as points too close
    const float cosine = (u.x * v.x + u.y * v.y) / (u.length() * v.length());
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
}

std::vector<int> neighboursOf(const std::vector<Segment>& segments, int point) {
    std::vector<int> neighbours;
    for (const Segment& s : segments) {
        if (s.from == point) neighbours.push_back(s.to);
        if (s.to == point) neighbours.push_back(s.from);
    }
    return neighbours;
}

// Why no single stroke clears the figure, for a table that the solver turned down.
std::string whyNoStroke(const SegmentTable& table) {
    const std::vector<Segment> segments = segmentsOf(table);
    if (segments.empty()) return "the figure has no segments";
    const std::vector<int> odd = oddPointsOf(table);
    // These are the counts at which a connected figure can be drawn in one stroke: 0 when it ends
    // where it began, 2 when it runs from one odd point to the other.
    if (odd.size() != 0 && odd.size() != 2) {
        std::string numbers;
        for (int k : odd) numbers += (numbers.empty() ? "" : ", ") + std::to_string(k + 1);
        return format("%zu points have an odd number of segments (%s): one stroke needs 0 or 2",
                      odd.size(), numbers.c_str());
    }
    // By Euler's theorem a connected figure with 0 or 2 odd points has a stroke. Since the solver
    // found none, being disconnected is the only reason left.
    return "the segments fall into separate pieces";
}

}  // namespace

// The text is cut at 255 characters, which a long list of odd points can reach. The arguments must
// match the pattern as for printf, so a std::string has to be passed through c_str().
std::string format(const char* pattern, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

// Reads only the half of the table above the diagonal, so a segment comes out once, with from less
// than to, in row order. A segment entered only in the lower half is not seen here; the mirror
// rule in fileFaults tells of it. A count above 1 still gives a single segment.
std::vector<Segment> segmentsOf(const SegmentTable& table) {
    std::vector<Segment> segments;
    for (int i = 0; i < table.size(); ++i) {
        for (int j = i + 1; j < table.size(); ++j) {
            if (table.get(i, j) > 0) segments.push_back({i, j});
        }
    }
    return segments;
}

// Adds up the counts in a point's row, so a double segment adds 2 to the degree. Negative entries
// count as 0, and the sum is a long long because several large counts could overflow an int.
std::vector<int> oddPointsOf(const SegmentTable& table) {
    std::vector<int> odd;
    for (int i = 0; i < table.size(); ++i) {
        long long degree = 0;
        for (int j = 0; j < table.size(); ++j) degree += std::max(0, table.get(i, j));
        if (degree % 2 != 0) odd.push_back(i);
    }
    return odd;
}

// Gives one line for each rule in order_: the text kept for it, plus a count of the others. A rule
// with more at 3 ends in ", and 3 more like it".
std::vector<std::string> FaultReport::lines() const {
    std::vector<std::string> lines;
    for (const std::string& rule : order_) {
        const Rule& found = rules_.at(rule);
        lines.push_back(found.more == 0 ? found.text
                                        : format("%s, and %d more like it", found.text.c_str(), found.more));
    }
    return lines;
}

void fileFaults(const LoadedStage& stage, FaultReport& report) {
    if (!stage.fileRead) return report.add("file", [&] { return stage.loadError; });
    const int count = static_cast<int>(stage.points.size());
    if (count == 0) return report.add("file", [] { return std::string("the stage file has no point objects"); });
    // Tested before the solver runs below, so that it is not set to work on a figure over the
    // limit.
    if (segmentsOf(stage.table()).size() > static_cast<size_t>(StageLimits::kMaxSegments)) {
        return report.add("file", [] {
            return format("the stage file has more than %d segments", StageLimits::kMaxSegments);
        });
    }

    std::set<int> names;
    for (int k = 0; k < count; ++k) {
        const StagePoint& point = stage.points[static_cast<size_t>(k)];
        const int number = DataTypeHelper::intFromString(point.name);
        if (number < 1 || number > count) {
            report.add("name", [&] {
                return format("object %d is named '%s', not a number from 1 to %d", k + 1, point.name.c_str(), count);
            });
            // The messages below name a point by its number, so the neighbours of an object
            // without a valid one are not examined.
            continue;
        }
        // When all count objects have a number from 1 to count and none repeats, each number is
        // taken exactly once. With 3 objects named 1, 3 and 3, the second 3 is told and 2 is left
        // without an object.
        if (!names.insert(number).second) {
            report.add("name twice", [&] { return format("two objects are named %d", number); });
        }
        std::set<int> listed;
        for (const NeighbourEntry& entry : point.entries) {
            const int neighbour = entry.neighbour;
            if (neighbour < 1 || neighbour > count || neighbour == number) {
                report.add("neighbour", [&] {
                    return format("point %d lists neighbour '%d', not another point from 1 to %d", number,
                                  neighbour, count);
                });
            } else if (!listed.insert(neighbour).second) {
                report.add("neighbour twice",
                           [&] { return format("point %d lists neighbour %d twice", number, neighbour); });
            }
            if (entry.count != 1) {
                report.add("count", [&] {
                    return format("point %d lists %d segments to %d: every count must be 1", number, entry.count,
                                  neighbour);
                });
            }
        }
    }
    const SegmentTable& table = stage.table();
    // segmentsOf reads only one half of the table while oddPointsOf reads whole rows, so the two
    // agree on the figure only when the halves are equal.
    for (int i = 0; i < table.size(); ++i) {
        for (int j = i + 1; j < table.size(); ++j) {
            if (table.get(i, j) != table.get(j, i)) {
                report.add("mirror", [&] {
                    return format("point %d lists %d segments to %d, but point %d lists %d", i + 1, table.get(i, j),
                                  j + 1, j + 1, table.get(j, i));
                });
            }
        }
    }
    // Solved only when nothing else is wrong, because whyNoStroke draws its conclusion from a
    // table with equal halves. The test looks at the whole report, so faults that the caller added
    // earlier would also skip the solver.
    if (report.empty() && solveStroke(table).empty()) {
        report.add("stroke", [&] { return whyNoStroke(table); });
    }
}

engine::Size visibleSizeOf(engine::Size framePixels) {
    const engine::Size shown = AppDelegate::shownFrameSize(framePixels);
    const float width = shown.width < shown.height ? kUprightBoardWidth : kSidewaysBoardWidth;
    // As the render view rounds it: up to whole points.
    const double exact = static_cast<double>(shown.height) * width / static_cast<double>(shown.width);
    // The small allowance keeps a height that is whole but for rounding from going up a point. A
    // shown size of 640 x 1136 on a width of 320 gives 568, and a result of 568.00001 still gives
    // 568 and not 569.
    return engine::Size(width, static_cast<float>(std::ceil(exact - 1e-4)));
}

namespace {

// Pixels per design point on a phone of that frame held sideways (the frame as given) and held
// upright (the same phone turned).
float sidewaysPixelsPerPoint(engine::Size frame) { return frame.width / kSidewaysBoardWidth; }
float uprightPixelsPerPoint(engine::Size frame) { return frame.height / kUprightBoardWidth; }
float uprightReachPixels(engine::Size frame) { return kBoardPickRadius * uprightPixelsPerPoint(frame); }
// The smallest fit at which the sideways reach keeps its share of the upright one.
float smallestFingerScale(engine::Size frame) {
    // The pick radius cancels out, leaving the required share times the ratio of the two pixel
    // densities. At 3 pixels per point upright and 2 sideways, the smallest fit is 1.5 times
    // kMinReachShare.
    return kMinReachShare * uprightReachPixels(frame) / (kBoardPickRadius * sidewaysPixelsPerPoint(frame));
}

}  // namespace

// For each phone, takes the free area at the smallest allowed fit and divides it by that fit,
// which gives the size before fitting: 400 points at a fit of 0.8 hold a figure 500 wide. The
// width and height are minimised separately and may come from different phones, so a figure within
// the box fits all of them.
engine::Size usableSidewaysBox() {
    engine::Size box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    for (engine::Size frame : kSidewaysPhoneFrames) {
        const float scale = smallestFingerScale(frame);
        const engine::Rect area = freePlayArea(visibleSizeOf(frame), scale);
        box.width = std::min(box.width, area.size.width / scale);
        box.height = std::min(box.height, area.size.height / scale);
    }
    return box;
}

void sidewaysFigureFaults(const LoadedStage& stage, FaultReport& report) {
    for (const StagePoint& point : stage.points) {
        // The first point without a sideways place is enough: the fault concerns the whole figure
        // and is added once.
        if (point.placedSideways) continue;
        return report.add("sideways", [] {
            return format("the stage has no sideways figure that places every point (an object "
                          "group '%s' with a point object for each point name)",
                          ModelManager::kSidewaysGroupName);
        });
    }
}

namespace {

float reachPixels(const LoadedStage& stage, engine::Size framePixels) {
    return stage.placement.pickRadius * sidewaysPixelsPerPoint(framePixels);
}

// Calls visit(i, j, dp) for every pair of points, with their distance in dp on the phone.
template <typename Visit>
void forEachPairInDp(const LoadedStage& stage, engine::Size framePixels, Visit&& visit) {
    // Divides the pixels per design point by the pixels per dp, the latter taken from the phone's
    // short side. With 2 pixels to a point and 3 to a dp, a point is about 0.67 dp, and 60 points
    // are 40 dp.
    const float dpPerPoint = sidewaysPixelsPerPoint(framePixels) /
                             (std::min(framePixels.width, framePixels.height) / kShortSideDp);
    const SegmentTable& table = stage.table();
    for (int i = 0; i < table.size(); ++i) {
        for (int j = i + 1; j < table.size(); ++j) {
            visit(i, j, table.position(i).distance(table.position(j)) * dpPerPoint);
        }
    }
}

}  // namespace

// The stage must have been loaded for the window of this same frame, since its pick radius and
// positions are converted to pixels and dp with the frame's own density.
void fingerFaults(const LoadedStage& stage, engine::Size framePixels, FaultReport& report) {
    const std::string on = format("on %gx%g", static_cast<double>(framePixels.width),
                                  static_cast<double>(framePixels.height));
    const float reach = reachPixels(stage, framePixels);
    const float upright = uprightReachPixels(framePixels);
    if (report.open("reach") && reach < kMinReachShare * upright) {
        report.add("reach", [&] {
            return format("the finger's reach is %.1f px %s, %.2f of its %.1f px upright (at least "
                          "%.2f)", reach, on.c_str(), reach / upright, upright, kMinReachShare);
        });
    }
    if (!report.open("fingertip")) return;
    forEachPairInDp(stage, framePixels, [&](int i, int j, float dp) {
        if (dp >= kMinPointDistanceDp) return;
        report.add("fingertip", [&] {
            return format("points %d and %d are %.1f dp apart %s (at least %g)", i + 1, j + 1, dp,
                          on.c_str(), kMinPointDistanceDp);
        });
    });
}

FingerFigures fingerFigures(const LoadedStage& stage, engine::Size framePixels) {
    FingerFigures figures;
    figures.reachShare = reachPixels(stage, framePixels) / uprightReachPixels(framePixels);
    bool any = false;
    forEachPairInDp(stage, framePixels, [&](int, int, float dp) {
        // The first pair sets the value, because the field's initial value is no measured distance
        // and could win the minimum. With fewer than two points it stays at that initial value.
        figures.closestDp = any ? std::min(figures.closestDp, dp) : dp;
        any = true;
    });
    return figures;
}

// A placement that is not fitted is told by its height alone, because the upright windows share
// one width. A fitted one needs both sizes.
std::string windowName(const LoadedStage& stage) {
    if (!stage.placement.fitted) {
        return format("at height %g", static_cast<double>(stage.visibleSize.height));
    }
    return format("on %gx%g", static_cast<double>(stage.visibleSize.width),
                  std::round(static_cast<double>(stage.visibleSize.height)));
}

void geometryFaults(const LoadedStage& stage, FaultReport& report) {
    const SegmentTable& table = stage.table();
    const int count = table.size();
    const std::string on = windowName(stage);
    // Points into on, which must therefore outlive the lambdas below that print it.
    const char* at = on.c_str();
    // Both limits follow the stage's own pick radius, so a figure shrunk to fit is judged by its
    // shrunken reach. At 0.8 of kBoardPickRadius, the clearance asked for is 0.8 of kMinClearance.
    const float minDistance = kMinPointDistanceInPickRadii * stage.placement.pickRadius;
    const float minClearance = kMinClearance * stage.placement.pickRadius / kBoardPickRadius;
    const engine::Rect area = freePlayArea(stage.visibleSize, stage.placement.scale);
    const float top = area.origin.y + area.size.height;
    for (int k = 0; k < count; ++k) {
        const Vec2 p = table.position(k);
        // Covers the left, bottom and right sides only; the top has its own rule below, as the
        // heads-up band lies there. The slack lets a point placed right on the limit pass despite
        // rounding.
        if (p.x < area.origin.x - kPlacementSlack || p.y < area.origin.y - kPlacementSlack ||
            p.x > area.origin.x + area.size.width + kPlacementSlack) {
            report.add("edge", [&] {
                return format("point %d at (%.1f, %.1f) is closer than %g to an edge %s", k + 1, p.x, p.y,
                              kEdgeMargin * stage.placement.scale, at);
            });
        }
        if (p.y > top + kPlacementSlack) {
            report.add("band",
                       [&] { return format("point %d at y %.1f reaches into the heads-up band %s", k + 1, p.y, at); });
        }
    }
    if (report.open("apart")) {
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                const float d = table.position(i).distance(table.position(j));
                if (d < minDistance) {
                    report.add("apart", [&] { return format("points %d and %d are %.1f apart %s", i + 1, j + 1, d, at); });
                }
            }
        }
    }
    const std::vector<Segment> segments = segmentsOf(table);
    if (report.open("clear")) {
        for (const Segment& s : segments) {
            for (int k = 0; k < count; ++k) {
                // A segment's own ends lie at distance 0 from it and would be told every time.
                if (k == s.from || k == s.to) continue;
                const float d = distanceToSegment(table.position(k), table.position(s.from), table.position(s.to));
                if (d < minClearance) {
                    report.add("clear", [&] {
                        return format("segment %d-%d passes %.1f from point %d %s", s.from + 1, s.to + 1, d, k + 1, at);
                    });
                }
            }
        }
    }
    if (report.open("overlap")) {
        // Only segments whose x ranges meet can overlap: taken from left to right, each is compared
        // with those that start before it ends, not with all of them. Each pair is still compared
        // in table order, and the first pair in that order is the one told.
        std::vector<size_t> byLeft(segments.size());
        for (size_t k = 0; k < byLeft.size(); ++k) byLeft[k] = k;
        const auto left = [&](size_t k) {
            return std::min(table.position(segments[k].from).x, table.position(segments[k].to).x);
        };
        std::sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return left(a) < left(b); });
        // Greater than any real pair, as no segment has the index segments.size(), so the first
        // overlap found replaces it.
        std::pair<size_t, size_t> first{segments.size(), 0};
        int found = 0;
        for (size_t i = 0; i < byLeft.size(); ++i) {
            const Segment& s = segments[byLeft[i]];
            // The slack is needed for steep segments. Two upright ones at x 100 and 100.4 have
            // ranges that do not meet, yet they are within the 0.5 that overlap allows, and
            // without it the pair would be passed over.
            const float right = std::max(table.position(s.from).x, table.position(s.to).x) + kOverlapSlack;
            for (size_t j = i + 1; j < byLeft.size() && left(byLeft[j]) <= right; ++j) {
                // overlap measures along its first segment, so swapping the two could change a
                // borderline answer. Putting the lower index first makes the result independent of
                // the sorting, including the order of equal left ends.
                const size_t a = std::min(byLeft[i], byLeft[j]);
                const size_t b = std::max(byLeft[i], byLeft[j]);
                const Segment& p = segments[a];
                const Segment& q = segments[b];
                if (overlap(table.position(p.from), table.position(p.to), table.position(q.from),
                            table.position(q.to))) {
                    ++found;
                    first = std::min(first, std::make_pair(a, b));
                }
            }
        }
        if (found > 0) {
            const Segment& s = segments[first.first];
            const Segment& t = segments[first.second];
            // Added once after the loops, with the number of pairs found, because the pairs turn
            // up in left-to-right order and the first in table order is known only at the end.
            report.add("overlap", [&] {
                return format("segments %d-%d and %d-%d overlap %s", s.from + 1, s.to + 1, t.from + 1, t.to + 1, at);
            }, found);
        }
    }
    if (report.open("angle")) {
        for (int k = 0; k < count; ++k) {
            const std::vector<int> neighbours = neighboursOf(segments, k);
            for (size_t a = 0; a < neighbours.size(); ++a) {
                for (size_t b = a + 1; b < neighbours.size(); ++b) {
                    const int m = neighbours[a];
                    const int n = neighbours[b];
                    // Both vectors start at the shared point k. A line going straight through
                    // gives 180 degrees and passes, while one that doubles back on itself gives 0.
                    const float angle =
                        angleDegrees(table.position(m) - table.position(k), table.position(n) - table.position(k));
                    if (angle < kMinSegmentAngleDegrees) {
                        report.add("angle", [&] {
                            return format("segments %d-%d and %d-%d are only %.1f degrees apart %s", k + 1, m + 1,
                                          k + 1, n + 1, angle, at);
                        });
                    }
                }
            }
        }
    }
}

// The map is stretched in height to fill a window, so a window limit is brought back by the
// inverse scale: on a map 500 high and a window 1000 high, a margin of 20 is 10 on the map.
// Keeping the highest bottom and the lowest top leaves the strip that is free at all the listed
// heights. The sides need no scaling.
MapArea usableMapArea() {
    MapArea area{kEdgeMargin, kBoardWidth - kEdgeMargin, 0.0f, kAuthoredMapHeight};
    for (int v : kVisibleHeights) {
        const float scale = kAuthoredMapHeight / static_cast<float>(v);
        area.bottom = std::max(area.bottom, kEdgeMargin * scale);
        area.top = std::min(area.top,
                            (static_cast<float>(v) - kHudBandHeight - kHudBandGap) * scale);
    }
    return area;
}

void spreadFaults(const LoadedStage& stage, FaultReport& report) {
    // The extremes below start from the first point, so there has to be one.
    if (stage.points.empty()) return;
    // On the map, which every upright phone stretches alike.
    float left = stage.points[0].mapPosition.x, right = left;
    float bottom = stage.points[0].mapPosition.y, top = bottom;
    for (const StagePoint& point : stage.points) {
        left = std::min(left, point.mapPosition.x);
        right = std::max(right, point.mapPosition.x);
        bottom = std::min(bottom, point.mapPosition.y);
        top = std::max(top, point.mapPosition.y);
    }
    const MapArea usable = usableMapArea();
    const float usableWidth = usable.right - usable.left;
    // Width and height are judged apart and against the usable area, not the whole map. A long
    // flat figure can therefore pass here and still be told for its height.
    if (right - left < kMinSpread * usableWidth) {
        report.add("spread x",
                   [&] { return format("the figure spans only %.0f of the width %.0f", right - left, usableWidth); });
    }
    if (top - bottom < kMinSpread * (usable.top - usable.bottom)) {
        report.add("spread y", [&] {
            return format("the figure spans only %.0f of the height %.0f", top - bottom, usable.top - usable.bottom);
        });
    }
}

}  // namespace stage_rules
