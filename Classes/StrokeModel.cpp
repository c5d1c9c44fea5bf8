#include "StrokeModel.h"

StrokeModel::StrokeModel(std::vector<StagePoint> points, std::vector<engine::Vec2> boardPositions,
                         float pickRadius)
    : points_(std::move(points)), boardPositions_(std::move(boardPositions)), pickRadius_(pickRadius) {
    buildTable();
}

void StrokeModel::buildTable() { table_.build(points_, boardPositions_); }

int StrokeModel::begin(engine::Vec2 location) {
    if (strokeStarted_) return 0;
    int within = 0;
    // Every point is looked at: when several are within reach the last one in index order wins.
    for (int i = 0; i < table_.size(); ++i) {
        if (location.distance(table_.position(i)) < pickRadius_) {
            currentPoint_ = i;
            strokeStarted_ = true;
            ++within;
        }
    }
    return within;
}

int StrokeModel::extend(engine::Vec2 location) {
    if (!strokeStarted_) return -1;
    // The current point's row names its neighbours in index order: the first within reach that
    // has a segment left is the one every point in index order would give.
    for (const SegmentTable::Entry& entry : table_.row(currentPoint_)) {
        const int j = entry.column;
        if (entry.count > 0 && location.distance(table_.position(j)) < pickRadius_) {
            table_.add(currentPoint_, j, -1);
            table_.add(j, currentPoint_, -1);
            pathStack_.push_back(currentPoint_);
            currentPoint_ = j;
            complete_ = table_.isComplete();
            return j;
        }
    }
    return -1;
}

StrokeModel::Undone StrokeModel::undo() {
    if (complete_ || !strokeStarted_) return Undone::Nothing;
    if (pathStack_.empty()) {
        // currentPoint_ keeps its old value, which the next successful begin overwrites.
        strokeStarted_ = false;
        return Undone::StrokeLifted;
    }
    const int previous = pathStack_.back();
    pathStack_.pop_back();
    table_.add(previous, currentPoint_, 1);
    table_.add(currentPoint_, previous, 1);
    currentPoint_ = previous;
    return Undone::Segment;
}

bool StrokeModel::reset() {
    if (!strokeStarted_ || complete_) return false;
    strokeStarted_ = false;
    pathStack_.clear();
    // Rebuilding from the kept points restores all counts without walking the path back.
    buildTable();
    return true;
}
