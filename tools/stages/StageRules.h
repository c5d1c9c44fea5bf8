#pragma once
// The rules every stage file meets so that the board plays it well, checked on the stage as the
// game loads it (LoadedStage). What a stage breaks goes into a FaultReport: one line per rule, at
// the first window that shows it, however many points or segments break it.
#include <map>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "LoadedStage.h"
#include "PointObject.h"
#include "Utils/BoardMapping.h"

namespace stage_rules {

// Portrait phones keep a width of 320 design points; these heights span a 4:5 tablet (400) to a
// 9:22.5 phone (800), with the common phones and tablets between.
inline constexpr int kVisibleHeights[] = {400, 427, 480, 512, 533, 569,
                                          600, 640, 693, 720, 782, 800};
// Phones held sideways, in pixels, from 16:9 to 22:9, the longest shape the game shows. On each,
// the finger's reach on the sideways board is at least kMinReachShare of its reach on the same
// phone held upright, and no two points stand closer than kMinPointDistanceDp.
inline constexpr engine::Size kSidewaysPhoneFrames[] = {
    {960, 540}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2640, 1080}};
// Other windows held sideways: 4:3 and 5:4 tablets and a square window. The board fits the
// figure into every sideways window.
inline constexpr engine::Size kOtherSidewaysFrames[] = {{1024, 768}, {2208, 1768}, {1000, 1000}};
inline constexpr float kMinReachShare = 0.9f;
// Phone platforms ask for touch targets of 48 density-independent pixels; a typical phone is 411
// of them across its short side.
inline constexpr float kMinPointDistanceDp = 48.0f;
inline constexpr float kShortSideDp = 411.0f;
inline constexpr float kBoardWidth = kUprightBoardWidth;
// Two points this many pick radii apart never both lie under the finger.
inline constexpr float kMinPointDistanceInPickRadii = 2.0f;
// A segment keeps this far from a point not its own, on an upright board; a fitted board scales
// it with the figure.
inline constexpr float kMinClearance = 30.0f;
// A fitted figure touches the free play area's edges; rounding may put a point this far outside.
inline constexpr float kPlacementSlack = 0.01f;
inline constexpr float kEdgeMargin = kBoardEdgeMargin;   // left, right and bottom
inline constexpr float kMinSegmentAngleDegrees = 20.0f;
inline constexpr float kMinSpread = 0.6f;             // share of the usable width and height

// A box on the authored map: x in design points, y as the tile-map reader gives it (up from the
// bottom of the 640-point map).
struct MapArea {
    float left, right, bottom, top;
};

// Where a point keeps inside the edges and below the heads-up band at every visible height.
MapArea usableMapArea();
// The largest box (design points of the sideways figure) that a sideways figure may span so that
// its board, fitted beside the heads-up column, keeps the finger's reach on every sideways phone.
engine::Size usableSidewaysBox();

// printf into a string, for the reports' lines.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The first fault of each rule, with how many more the rule found in the same window. A rule
// broken in one window is not checked again in the next ones: a stage at the loader's limits
// breaks some rules a million times, and its report stays a line per rule and quick to make.
class FaultReport {
public:
    // Whether the rule is still to be checked: not broken in an earlier window.
    bool open(const std::string& rule) const {
        const auto found = rules_.find(rule);
        return found == rules_.end() || !found->second.settled;
    }
    // `count` faults of the rule; `text` tells the first and is asked for only when it is the
    // rule's first.
    template <typename MakeText>
    void add(const std::string& rule, MakeText&& text, int count = 1) {
        auto [found, first] = rules_.try_emplace(rule);
        if (found->second.settled) return;
        if (first) {
            order_.push_back(rule);
            found->second.text = text();
            --count;
        }
        found->second.more += count;
    }
    void endWindow() {
        for (auto& entry : rules_) entry.second.settled = true;
    }
    bool empty() const { return rules_.empty(); }
    std::vector<std::string> lines() const;

private:
    struct Rule {
        std::string text;
        int more = 0;
        bool settled = false;
    };
    std::map<std::string, Rule> rules_;
    std::vector<std::string> order_;
};

struct Segment {
    int from;   // point indexes (number - 1), from < to
    int to;
};

// The segments of the table, each once (entries above the diagonal that are positive).
std::vector<Segment> segmentsOf(const SegmentTable& table);
std::vector<int> oddPointsOf(const SegmentTable& table);

// Names 1..N, neighbour entries that name another point with a count of exactly 1, every segment
// listed at both ends, and a figure that one stroke clears.
void fileFaults(const LoadedStage& stage, FaultReport& report);
// The visible size of a window of that many pixels, in design points (320 wide upright, 480 wide
// sideways and square), as the game sets it up (a frame longer than 22:9 is shown in that shape).
engine::Size visibleSizeOf(engine::Size framePixels);
// The stage carries a sideways figure that places every point.
void sidewaysFigureFaults(const LoadedStage& stage, FaultReport& report);
// On a sideways phone of that frame: the finger's reach against the same phone upright, and the
// distance between points in density-independent pixels.
void fingerFaults(const LoadedStage& stage, engine::Size framePixels, FaultReport& report);
// What those rules measure, for the check's summary.
struct FingerFigures {
    float reachShare = 0;   // sideways reach / upright reach, in pixels
    float closestDp = 0;    // the two closest points, 0 with fewer than two
};
FingerFigures fingerFigures(const LoadedStage& stage, engine::Size framePixels);

// "at height 480" upright, "on 480x270" on a fitted board: where a fault was seen.
std::string windowName(const LoadedStage& stage);

// Distances, clearances, overlaps, margins, the heads-up band and angles on the stage's window.
void geometryFaults(const LoadedStage& stage, FaultReport& report);
// The figure spans most of the area that is usable at every height.
void spreadFaults(const LoadedStage& stage, FaultReport& report);

}  // namespace stage_rules
