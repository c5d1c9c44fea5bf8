#pragma once
// Traces the running stage along a stroke the way a finger does: down on the stroke's first point,
// then along each segment in small steps until the board takes the segment's end, and on to that
// point's centre. After every move it looks at the board's stroke model through the running scene
// (it never calls the board) and fails at once when a move traced another segment than the one under the finger,
// or when the finger reached a segment's end and nothing was traced.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class StrokeModel;

namespace runner {

class SimulatedPlayer;

class StrokeTracer {
public:
    // `stroke`: point indexes (0-based, as the board's segment table counts them), one more than
    // the segments it traces.
    StrokeTracer(SimulatedPlayer& player, std::vector<int> stroke);

    // Finger down on the first point, after writing the route into the trace:
    // "player stroke 2 (55,219) 1 (129,52) ...", point numbers and design points.
    void begin();
    // Finger down again on the point the stroke has reached, after a lift.
    void touchAgain();
    void traceNext();                      // along the next segment, onto its end
    void traceRest();
    // Part of the way along the next segment (share 0..1 of its length), tracing nothing.
    void moveTowardNext(float share);
    void lift();

    size_t segmentCount() const { return stroke_.empty() ? 0 : stroke_.size() - 1; }
    size_t segmentsLeft() const { return stroke_.size() - next_; }

private:
    const StrokeModel& board() const;      // the running stage's rules, or PlayFailure
    engine::Vec2 position(int point) const;
    size_t tracedCount() const;
    std::string describeSegment(int from, int to) const;
    // The finger down on `point` for a frame: whether the board's stroke then stands there.
    bool touchDownOn(int point);

    SimulatedPlayer& player_;
    std::vector<int> stroke_;
    size_t next_ = 1;                      // the stroke entry the next segment ends at
};

}  // namespace runner
