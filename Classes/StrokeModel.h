#pragma once
// The rules of one stroke over a stage figure, apart from anything drawn: the table of segments
// left, where the stroke begins, when a finger's place extends it to the next point, the path that
// undo walks back, what reset restores and when the figure is complete. The board drives it with
// touches and draws what it answers; the stage tool, the stroke solver, the automatic player and
// the benchmarks use it as it is, without a running game.
#include <vector>

#include "Utils/BoardMapping.h"
#include "Utils/SegmentTable.h"
#include "Utils/StagePoint.h"
#include "engine/core/Geometry.h"

class StrokeModel {
public:
    enum class Undone {
        Nothing,         // no stroke, or the figure is complete
        StrokeLifted,    // the stroke had no segment: it is lifted, the next touch begins anew
        Segment,         // the last segment is untraced; the stroke ends where it began
    };

    StrokeModel() = default;
    // The figure of the points (file order) standing at boardPositions (one each, same order); a
    // finger is on a point when it is strictly closer than pickRadius.
    StrokeModel(std::vector<StagePoint> points, std::vector<engine::Vec2> boardPositions,
                float pickRadius = kBoardPickRadius);

    // A touch down at `location`. With no stroke under way, the stroke begins at the last point in
    // index order within reach; the table is not changed. Returns how many points were within
    // reach (0 when the stroke did not begin here, and always 0 while a stroke is under way).
    int begin(engine::Vec2 location);
    // The finger at `location` while a stroke is under way: the first point in index order within
    // reach that still has a segment from the current point takes that segment. Returns the point
    // the stroke went on to, or -1 when it did not move (at most one segment a call).
    int extend(engine::Vec2 location);
    Undone undo();
    // Takes the whole stroke back and restores the full table; false (and nothing changed) when
    // no stroke was begun or the figure is complete.
    bool reset();

    bool isStrokeStarted() const { return strokeStarted_; }
    // Every segment is traced: from here on undo and reset no longer change anything.
    bool isComplete() const { return complete_; }
    int currentPoint() const { return currentPoint_; }
    engine::Vec2 currentPosition() const { return table_.position(currentPoint_); }
    // The points the stroke has left, oldest first: one per traced segment.
    const std::vector<int>& pathStack() const { return pathStack_; }
    const SegmentTable& table() const { return table_; }
    int pointCount() const { return table_.size(); }
    float pickRadius() const { return pickRadius_; }

private:
    void buildTable();

    std::vector<StagePoint> points_;
    std::vector<engine::Vec2> boardPositions_;
    float pickRadius_ = kBoardPickRadius;
    SegmentTable table_;
    bool strokeStarted_ = false;
    bool complete_ = false;
    int currentPoint_ = 0;
    std::vector<int> pathStack_;
};
