#pragma once
// The board's table of remaining segments, built from a loaded stage. Kept apart from the board so
// that the stage checker proves the committed stages with the very code the board plays them with.
#include <span>
#include <vector>

#include "Utils/StagePoint.h"
#include "engine/core/Geometry.h"

class SegmentTable {
public:
    // Rebuilds the table from the points and their places on the board (one each, in the same
    // order): each point's name (strict whole number k) gives its index k - 1; its neighbour
    // entries (q, m) set table[k-1][q-1] = m. Points named 0 are skipped; names or neighbour
    // numbers outside 1..N are skipped with a log line. Positions of indexes that no point fills
    // stay (0, 0).
    void build(const std::vector<StagePoint>& points, const std::vector<engine::Vec2>& boardPositions);

    // A row holds only the pairs the stage names, so the table grows with the segments a stage
    // has rather than with the square of its points, and so do the scans of a row.
    struct Entry {
        int column;
        int count;
    };

    int size() const { return count_; }
    int get(int i, int j) const;               // 0 outside the table
    // The entries of row i, by column, counts of 0 or less among them; empty outside the table.
    std::span<const Entry> row(int i) const;
    void add(int i, int j, int delta);         // both directions are the caller's business
    bool isComplete() const { return positiveEntries_ == 0; }   // every entry <= 0
    const std::vector<engine::Vec2>& positions() const { return positions_; }
    engine::Vec2 position(int i) const;

private:
    using Row = std::vector<Entry>;            // ordered by column
    static bool columnBefore(const Entry& entry, int column) { return entry.column < column; }
    int& cell(int i, int j);
    int count_ = 0;
    int positiveEntries_ = 0;                  // kept as entries change: a trace asks after each move
    std::vector<Row> rows_;
    std::vector<engine::Vec2> positions_;
};
