/*
 * Holds the rules a stage has to keep and words each breach as a fault: a key for the rule and the
 * elements concerned, and a text for people. The file rules come first, since they establish that
 * the segment table reads the same from both sides, and the other rules look at one half of it
 * only. Geometry is then judged in the coordinates of a placed window, spread in those of the map.
 * Both the rules and the difficulty measure work on the same segment list.
 */
#include "StageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "StrokeSolver.h"
#include "Utils/DataTypeHelper.h"
#include "Utils/StageLimits.h"

namespace stage_rules {

namespace {

using engine::Vec2;

// Must hold nothing that depends on the window, or the same fault would be told once for each
// window. Places not used stay -1: key("apart", 0, 1) gives "apart 0 1 -1 -1".
std::string key(const char* kind, int a, int b = -1, int c = -1, int d = -1) {
    return format("%s %d %d %d %d", kind, a, b, c, d);
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0f;
    // Beyond an end the nearest place is the end itself. For a (0, 0), b (10, 0) and p (13, 4), t
    // is 1.3 and becomes 1, so the distance is 5, measured to b, and not the 4 to the endless
    // line.
    t = std::clamp(t, 0.0f, 1.0f);
    return p.distance(a + ab * t);
}

// Segments a-b and c-d on one line sharing a stretch of positive length.
bool overlap(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float length = a.distance(b);
    if (length <= 0.0f) return false;   // a segment between two points in one place: told apart
    // With u of length 1, offLine and along both give plain distances, so the 0.5 limits are in
    // board units.
    const Vec2 u = (b - a) * (1.0f / length);
    auto offLine = [&](Vec2 p) { return std::fabs((p.x - a.x) * u.y - (p.y - a.y) * u.x); };
    // Both ends of c-d have to lie near the line through a-b; a segment that merely crosses it has
    // at least one end away from it.
    if (offLine(c) > 0.5f || offLine(d) > 0.5f) return false;
    auto along = [&](Vec2 p) { return (p.x - a.x) * u.x + (p.y - a.y) * u.y; };
    const float low = std::min(along(c), along(d));
    const float high = std::max(along(c), along(d));
    // Measured along a-b, which runs from 0 to length. With length 100 and c-d from 80 to 150 the
    // shared stretch is 100 - 80 = 20, an overlap; with c-d from 100 to 150 it is 0, so segments
    // that continue each other in a line pass.
    return std::min(length, high) - std::max(0.0f, low) > 0.5f;
}

float angleDegrees(Vec2 u, Vec2 v) {
    // 180 is the widest angle there is, so a pair without a direction can never break the angle
    // rule as well.
    if (u.length() <= 0.0f || v.length() <= 0.0f) return 180.0f;   // told as points too close
    const float cosine = (u.x * v.x + u.y * v.y) / (u.length() * v.length());
    // Rounding can push the cosine slightly past 1, where acos gives NaN. NaN compares as not
    // below the limit, so without the clamp two segments lying on each other could escape the
    // angle rule.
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
    if (odd.size() != 0 && odd.size() != 2) {
        std::string numbers;
        // Faults number points from 1, while the table counts from 0.
        for (int k : odd) numbers += (numbers.empty() ? "" : ", ") + std::to_string(k + 1);
        return format("%zu points have an odd number of segments (%s): one stroke needs 0 or 2",
                      odd.size(), numbers.c_str());
    }
    // A figure with segments, in one piece and with 0 or 2 odd points, always has a stroke that
    // clears it, so for a table the solver turned down only this reason remains.
    return "the segments fall into separate pieces";
}

}  // namespace

// Works as printf does, so the arguments must match the pattern. Text beyond 255 characters is cut
// off, which can happen with a long object name or list of points.
std::string format(const char* pattern, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

// Reads only the half of the table above the diagonal, so from is below to and each pair appears
// once, whatever its count. The order, by from and then by to, also settles the segment indices
// the difficulty measure draws from.
std::vector<Segment> segmentsOf(const SegmentTable& table) {
    std::vector<Segment> segments;
    for (int i = 0; i < table.size(); ++i) {
        for (int j = i + 1; j < table.size(); ++j) {
            if (table.get(i, j) > 0) segments.push_back({i, j});
        }
    }
    return segments;
}

// Adds up the counts in a point's own row, so two segments to one neighbour leave it even, and a
// segment listed from one side only counts at that side. Negative counts are taken as 0.
std::vector<int> oddPointsOf(const SegmentTable& table) {
    std::vector<int> odd;
    for (int i = 0; i < table.size(); ++i) {
        long long degree = 0;
        for (int j = 0; j < table.size(); ++j) degree += std::max(0, table.get(i, j));
        if (degree % 2 != 0) odd.push_back(i);
    }
    return odd;
}

std::vector<Fault> fileFaults(const LoadedStage& stage) {
    std::vector<Fault> faults;
    if (!stage.fileRead) return {{"file", stage.loadError}};
    const int count = static_cast<int>(stage.points.size());
    if (count == 0) return {{"file", "the stage file has no point objects"}};
    // Tested ahead of the rules below, so the solver is not started on a figure above the limit.
    if (segmentsOf(stage.table()).size() > static_cast<size_t>(StageLimits::kMaxSegments)) {
        return {{"file", format("the stage file has more than %d segments", StageLimits::kMaxSegments)}};
    }

    std::set<int> names;
    for (int k = 0; k < count; ++k) {
        const StagePoint& point = stage.points[static_cast<size_t>(k)];
        const int number = DataTypeHelper::intFromString(point.name);
        if (number < 1 || number > count) {
            // The key uses the object's place in the file, because the name is the very thing that
            // may be unusable or shared.
            faults.push_back({key("name", k), format("object %d is named '%s', not a number from "
                                                     "1 to %d", k + 1, point.name.c_str(), count)});
            // The rules on entries speak of the point by its number, so without a valid one they
            // are skipped for this object.
            continue;
        }
        if (!names.insert(number).second) {
            faults.push_back({key("name", k), format("two objects are named %d", number)});
        }
        std::set<int> listed;
        for (const NeighbourEntry& entry : point.entries) {
            const int neighbour = entry.neighbour;
            if (neighbour < 1 || neighbour > count || neighbour == number) {
                faults.push_back({key("entry", number, neighbour),
                                  format("point %d lists neighbour '%d', not another point from "
                                         "1 to %d", number, neighbour, count)});
            } else if (!listed.insert(neighbour).second) {
                faults.push_back({key("twice", number, neighbour),
                                  format("point %d lists neighbour %d twice", number, neighbour)});
            }
            // Stands apart from the tests above, so an entry with a bad neighbour and a wrong
            // count gets both faults.
            if (entry.count != 1) {
                faults.push_back({key("count", number, neighbour),
                                  format("point %d lists %d segments to %d: every count must be 1",
                                         number, entry.count, neighbour)});
            }
        }
    }
    const SegmentTable& table = stage.table();
    for (int i = 0; i < table.size(); ++i) {
        for (int j = i + 1; j < table.size(); ++j) {
            // If point 1 lists a segment to 3 but point 3 lists none back, the counts are 1 and 0
            // and the pair is told. Agreement here is what lets segmentsOf read one half of the
            // table.
            if (table.get(i, j) != table.get(j, i)) {
                faults.push_back({key("mirror", i, j),
                                  format("point %d lists %d segments to %d, but point %d lists %d",
                                         i + 1, table.get(i, j), j + 1, j + 1, table.get(j, i))});
            }
        }
    }
    // The solver is asked only when all earlier rules hold, since a wrong entry could itself be
    // why no stroke exists. An empty answer means there is none.
    if (faults.empty() && solveStroke(table).empty()) {
        faults.push_back({"stroke", whyNoStroke(table)});
    }
    return faults;
}

// The width is settled by the way the window lies and the height follows from its proportions: a
// frame of 1000 x 500 pixels gets a height of half kSidewaysBoardWidth. A square frame counts as
// sideways. The frame's width divides, so it must not be 0.
engine::Size visibleSizeOf(engine::Size framePixels) {
    const float width = framePixels.width < framePixels.height ? kUprightBoardWidth
                                                               : kSidewaysBoardWidth;
    return engine::Size(width, width * framePixels.height / framePixels.width);
}

std::string windowName(const LoadedStage& stage) {
    if (!stage.placement.fitted) {
        return format("at height %g", static_cast<double>(stage.visibleSize.height));
    }
    // The height comes from a division and may have a fraction, so it is rounded for the text; the
    // checks use the exact value.
    return format("on %gx%g", static_cast<double>(stage.visibleSize.width),
                  std::round(static_cast<double>(stage.visibleSize.height)));
}

// Applies the distance, clearance, overlap and angle rules to one window, with points where the
// player would see them. Keys are made of table indices and segment ends, which do not change with
// the window.
std::vector<Fault> geometryFaults(const LoadedStage& stage) {
    std::vector<Fault> faults;
    const SegmentTable& table = stage.table();
    const int count = table.size();
    const std::string on = windowName(stage);
    // Points into the string above, which therefore has to outlive all the format calls below.
    const char* at = on.c_str();
    const float minDistance = kMinPointDistanceInPickRadii * stage.placement.pickRadius;
    // The clearance is stated for kBoardPickRadius and shrinks or grows with the radius in use:
    // half the radius asks for half the clearance. The point distance above scales in the same
    // way.
    const float minClearance = kMinClearance * stage.placement.pickRadius / kBoardPickRadius;
    const engine::Rect area = freePlayArea(stage.visibleSize, stage.placement.scale);
    const float top = area.origin.y + area.size.height;
    for (int k = 0; k < count; ++k) {
        const Vec2 p = table.position(k);
        // The slack lets a point lying on the border pass despite rounding. The upper side is left
        // to the next test, which has its own fault, so a point in an upper corner may get both.
        if (p.x < area.origin.x - kPlacementSlack || p.y < area.origin.y - kPlacementSlack ||
            p.x > area.origin.x + area.size.width + kPlacementSlack) {
            faults.push_back({key("edge", k), format("point %d at (%.1f, %.1f) is closer than %g "
                                                     "to an edge %s", k + 1, p.x, p.y,
                                                     kEdgeMargin * stage.placement.scale, at)});
        }
        if (p.y > top + kPlacementSlack) {
            faults.push_back({key("band", k), format("point %d at y %.1f reaches into the "
                                                     "heads-up band %s", k + 1, p.y, at)});
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const float d = table.position(i).distance(table.position(j));
            if (d < minDistance) {
                faults.push_back({key("apart", i, j), format("points %d and %d are %.1f apart %s",
                                                             i + 1, j + 1, d, at)});
            }
        }
    }
    const std::vector<Segment> segments = segmentsOf(table);
    for (const Segment& s : segments) {
        for (int k = 0; k < count; ++k) {
            // A segment's own ends are at distance 0 from it and would always be told.
            if (k == s.from || k == s.to) continue;
            const float d = distanceToSegment(table.position(k), table.position(s.from),
                                              table.position(s.to));
            if (d < minClearance) {
                faults.push_back({key("clear", s.from, s.to, k),
                                  format("segment %d-%d passes %.1f from point %d %s",
                                         s.from + 1, s.to + 1, d, k + 1, at)});
            }
        }
    }
    for (size_t a = 0; a < segments.size(); ++a) {
        for (size_t b = a + 1; b < segments.size(); ++b) {
            const Segment& s = segments[a];
            const Segment& t = segments[b];
            // Pairs with a common point are compared too: they share only that point unless one
            // folds back over the other, which counts as overlap.
            if (overlap(table.position(s.from), table.position(s.to), table.position(t.from),
                        table.position(t.to))) {
                faults.push_back({key("overlap", s.from, s.to, t.from, t.to),
                                  format("segments %d-%d and %d-%d overlap %s",
                                         s.from + 1, s.to + 1, t.from + 1, t.to + 1, at)});
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        const std::vector<int> neighbours = neighboursOf(segments, k);
        for (size_t a = 0; a < neighbours.size(); ++a) {
            for (size_t b = a + 1; b < neighbours.size(); ++b) {
                const int m = neighbours[a];
                const int n = neighbours[b];
                // Both directions lead away from point k, so a line going straight through gives
                // 180 degrees and one folding back gives 0.
                const float angle = angleDegrees(table.position(m) - table.position(k),
                                                 table.position(n) - table.position(k));
                if (angle < kMinSegmentAngleDegrees) {
                    faults.push_back({key("angle", k, m, n),
                                      format("segments %d-%d and %d-%d are only %.1f degrees "
                                             "apart %s", k + 1, m + 1, k + 1, n + 1, angle, at)});
                }
            }
        }
    }
    return faults;
}

// Finds the part of the map that stays clear of the edges and the heads-up band at all of the
// visible heights. The sides need no loop, as the board's width is the same for each.
MapArea usableMapArea() {
    MapArea area{kEdgeMargin, kBoardWidth - kEdgeMargin, 0.0f, kAuthoredMapHeight};
    for (int v : kVisibleHeights) {
        // Turns board units into map units. On a window half as tall as the authored map the scale
        // is 2, so the same margin takes twice as much of the map; max and min keep the tightest
        // limit of all heights.
        const float scale = kAuthoredMapHeight / static_cast<float>(v);
        area.bottom = std::max(area.bottom, kEdgeMargin * scale);
        area.top = std::min(area.top,
                            (static_cast<float>(v) - kHudBandHeight - kHudBandGap) * scale);
    }
    return area;
}

std::vector<Fault> spreadFaults(const LoadedStage& stage) {
    // The limits below start from the first point, so there has to be one.
    if (stage.points.empty()) return {};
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
    std::vector<Fault> faults;
    const float usableWidth = usable.right - usable.left;
    // Only the extent counts, not where the figure sits or how its points are spread in between.
    // Width and height are judged separately, so a flat figure can fail in one alone.
    if (right - left < kMinSpread * usableWidth) {
        faults.push_back({"spread x", format("the figure spans only %.0f of the width %.0f",
                                             right - left, usableWidth)});
    }
    if (top - bottom < kMinSpread * (usable.top - usable.bottom)) {
        faults.push_back({"spread y", format("the figure spans only %.0f of the height %.0f",
                                             top - bottom, usable.top - usable.bottom)});
    }
    return faults;
}

}  // namespace stage_rules
