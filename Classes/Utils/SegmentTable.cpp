#include "Utils/SegmentTable.h"

#include <climits>
#include <cmath>

#include "PointObject.h"
#include "Utils/DataTypeHelper.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLogTag = "SegmentTable";

// Whole number of a neighbour entry's field, fractions dropped toward zero, kept inside the int
// range.
int wholeNumber(float value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (truncated <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(truncated);
}

}  // namespace

void SegmentTable::build(const std::vector<PointObject*>& points) {
    count_ = static_cast<int>(points.size());
    cells_.assign(static_cast<size_t>(count_) * static_cast<size_t>(count_), 0);
    positions_.assign(static_cast<size_t>(count_), engine::Vec2());

    for (const PointObject* point : points) {
        const std::string name = point->getPointName();
        const int number = DataTypeHelper::intFromString(name);
        if (number < 1 || number > count_) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag,
                             "point named '%s' skipped: not a number from 1 to %d", name.c_str(),
                             count_);
            continue;
        }
        const int p = number - 1;
        positions_[static_cast<size_t>(p)] = point->getPointPosition();
        for (const engine::Vec2& entry : point->getArrayAngles()) {
            const int neighbour = wholeNumber(entry.x);
            if (neighbour < 1 || neighbour > count_) {
                engine::logPrint(engine::LogPriority::Warn, kLogTag,
                                 "point %d: neighbour %d skipped: not a number from 1 to %d",
                                 number, neighbour, count_);
                continue;
            }
            cells_[static_cast<size_t>(p) * static_cast<size_t>(count_) +
                   static_cast<size_t>(neighbour - 1)] = wholeNumber(entry.y);
        }
    }
}

int SegmentTable::get(int i, int j) const {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return 0;
    return cells_[static_cast<size_t>(i) * static_cast<size_t>(count_) + static_cast<size_t>(j)];
}

void SegmentTable::add(int i, int j, int delta) {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return;
    int& cell = cells_[static_cast<size_t>(i) * static_cast<size_t>(count_) + static_cast<size_t>(j)];
    const long long sum = static_cast<long long>(cell) + delta;
    cell = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

bool SegmentTable::isComplete() const {
    for (int cell : cells_) {
        if (cell > 0) return false;
    }
    return true;
}

engine::Vec2 SegmentTable::position(int i) const {
    if (i < 0 || i >= count_) return engine::Vec2();
    return positions_[static_cast<size_t>(i)];
}
