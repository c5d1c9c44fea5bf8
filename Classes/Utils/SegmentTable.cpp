/*
 * Keeps the remaining segment counts as sparse rows sorted by column, so lookups are binary
 * searches. build fills the rows from the stage's points, and add then changes single counts
 * during play. Both go through cell, which inserts a missing pair in column order. A running
 * number of positive entries is kept beside the rows, so asking whether the board is complete
 * needs no scan.
 */
#include "Utils/SegmentTable.h"

#include <algorithm>
#include <climits>

#include "Utils/DataTypeHelper.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLogTag = "SegmentTable";

}  // namespace

void SegmentTable::build(const std::vector<StagePoint>& points,
                         const std::vector<engine::Vec2>& boardPositions) {
    count_ = static_cast<int>(points.size());
    rows_.assign(static_cast<size_t>(count_), Row());
    positions_.assign(static_cast<size_t>(count_), engine::Vec2());

    for (size_t k = 0; k < points.size(); ++k) {
        const StagePoint& point = points[k];
        const std::string& name = point.name;
        // Text that is not a whole number comes back as 0, so the range test below turns it away
        // too.
        const int number = DataTypeHelper::intFromString(name);
        if (number < 1 || number > count_) {
            engine::logPrint(engine::LogPriority::Warn, kLogTag,
                             "point named '%s' skipped: not a number from 1 to %d", name.c_str(),
                             count_);
            continue;
        }
        const int p = number - 1;
        // boardPositions follows the order of the points, while the table follows their numbers: a
        // point named "3" that comes first takes boardPositions[0] and stores it at index 2.
        positions_[static_cast<size_t>(p)] = k < boardPositions.size() ? boardPositions[k] : engine::Vec2();
        for (const NeighbourEntry& entry : point.entries) {
            const int neighbour = entry.neighbour;
            if (neighbour < 1 || neighbour > count_) {
                engine::logPrint(engine::LogPriority::Warn, kLogTag,
                                 "point %d: neighbour %d skipped: not a number from 1 to %d",
                                 number, neighbour, count_);
                continue;
            }
            // Sets one direction only; the other comes from the neighbour's own entries. A pair
            // listed twice keeps its last count.
            cell(p, neighbour - 1) = entry.count;
        }
    }
    // Counted once the rows are final, since a repeated pair may have overwritten an earlier
    // count.
    positiveEntries_ = 0;
    for (const Row& row : rows_) {
        for (const Entry& entry : row) positiveEntries_ += entry.count > 0 ? 1 : 0;
    }
}

// The cell of (i, j), made (at 0) when the row does not have it yet; both inside the table.
int& SegmentTable::cell(int i, int j) {
    Row& row = rows_[static_cast<size_t>(i)];
    // The place found is also where a new entry belongs, so inserting there keeps the row sorted.
    // The returned reference holds only until the row next grows.
    auto at = std::lower_bound(row.begin(), row.end(), j, columnBefore);
    if (at == row.end() || at->column != j) at = row.insert(at, Entry{j, 0});
    return at->count;
}

int SegmentTable::get(int i, int j) const {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return 0;
    const Row& row = rows_[static_cast<size_t>(i)];
    const auto at = std::lower_bound(row.begin(), row.end(), j, columnBefore);
    return at != row.end() && at->column == j ? at->count : 0;
}

// The span looks straight into the row: a rebuild, or an add that inserts a new column,
// invalidates it.
std::span<const SegmentTable::Entry> SegmentTable::row(int i) const {
    if (i < 0 || i >= count_) return {};
    return rows_[static_cast<size_t>(i)];
}

void SegmentTable::add(int i, int j, int delta) {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return;
    int& count = cell(i, j);
    const bool wasPositive = count > 0;
    // Summed in a wider type, then clamped to the int range instead of overflowing.
    const long long sum = static_cast<long long>(count) + delta;
    count = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    // Moves only when the count crosses zero: 1 to 0 takes one off, while 2 to 1 or 0 to -1
    // changes nothing.
    positiveEntries_ += (count > 0 ? 1 : 0) - (wasPositive ? 1 : 0);
}

engine::Vec2 SegmentTable::position(int i) const {
    if (i < 0 || i >= count_) return engine::Vec2();
    return positions_[static_cast<size_t>(i)];
}
