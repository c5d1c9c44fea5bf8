/*
 * Drives the player's finger along a fixed list of points and checks the board's stroke model
 * after the moves. next_ is the shared progress: the entry before it is where the stroke stands,
 * and it advances when a segment has been traced and checked. begin() comes first; then segments
 * are traced, with lift() and touchAgain() between them where wanted, since neither changes next_.
 * The number of entries on the board's path stack tells whether a move traced anything.
 */
#include "StrokeTracer.h"

#include <cstdio>

#include "GameLayer.h"
#include "GameScene.h"
#include "SimulatedPlayer.h"
#include "engine/core/Trace.h"

namespace runner {

StrokeTracer::StrokeTracer(SimulatedPlayer& player, std::vector<int> stroke)
    : player_(player), stroke_(std::move(stroke)) {
    // Two points make one segment, so the first point and the entry at next_ = 1 both exist from
    // the start.
    if (stroke_.size() < 2) throw PlayFailure("a stroke needs at least one segment");
}

// Looked up afresh at each call instead of being kept, because the running scene may change
// between two frames.
const StrokeModel& StrokeTracer::board() const {
    const GameScene* scene = GameScene::sharedGameScene();
    const GameLayer* board = scene ? scene->getGameLayer() : nullptr;
    if (!board) throw PlayFailure("the stage's board is gone in the middle of the stroke");
    return board->getStrokeModel();
}

engine::Vec2 StrokeTracer::position(int point) const { return board().table().position(point); }

size_t StrokeTracer::tracedCount() const { return board().pathStack().size(); }

// Points are shown counted from 1: indexes 0 and 4 read "1-5".
std::string StrokeTracer::describeSegment(int from, int to) const {
    return std::to_string(from + 1) + "-" + std::to_string(to + 1);
}

bool StrokeTracer::touchDownOn(int point) {
    player_.touchDown(position(point));
    // Gives the game a frame with the touch before the board is asked where its stroke stands.
    player_.step();
    return board().isStrokeStarted() && board().currentPoint() == point;
}

void StrokeTracer::begin() {
    std::string route = "player stroke";
    for (int point : stroke_) {
        const engine::Vec2 at = position(point);
        char step[64];
        std::snprintf(step, sizeof step, " %d (%g,%g)", point + 1, at.x, at.y);
        route += step;
    }
    engine::trace::emit(route);
    const int first = stroke_.front();
    if (!touchDownOn(first)) {
        throw PlayFailure("a touch on point " + std::to_string(first + 1) +
                          " did not begin the stroke there");
    }
}

void StrokeTracer::touchAgain() {
    // The end of the last traced segment, or the first point while nothing has been traced.
    const int reached = stroke_[next_ - 1];
    if (!touchDownOn(reached)) {
        throw PlayFailure("touching point " + std::to_string(reached + 1) +
                          " again moved the stroke away from it");
    }
}

void StrokeTracer::traceNext() {
    if (next_ >= stroke_.size()) throw PlayFailure("the stroke has no segment left to trace");
    const int from = stroke_[next_ - 1];
    const int to = stroke_[next_];
    const size_t before = tracedCount();
    // Captures the count from before the drag, so it holds from the first change on and stops the
    // drag there.
    const auto tracedSomething = [&] { return tracedCount() != before; };

    player_.dragTo(position(to), tracedSomething);
    if (!tracedSomething()) {
        throw PlayFailure("dragging the finger along " + describeSegment(from, to) +
                          " onto point " + std::to_string(to + 1) + " traced nothing");
    }
    const int reached = board().currentPoint();
    // One more entry is not enough: the stroke must also stand on the expected point, as a finger
    // passing near another point could have traced a different segment.
    if (tracedCount() != before + 1 || reached != to) {
        throw PlayFailure("dragging the finger along " + describeSegment(from, to) + " traced " +
                          describeSegment(from, reached) + " instead");
    }
    // A finger goes on to the point it is heading for; nothing more may be traced on the way.
    player_.dragTo(position(to), [&] { return tracedCount() != before + 1; });
    if (tracedCount() != before + 1) {
        throw PlayFailure("after tracing " + describeSegment(from, to) +
                          ", the finger's way onto point " + std::to_string(to + 1) +
                          " traced " + describeSegment(to, board().currentPoint()) + " too");
    }
    // Reached after both drags have passed their checks, so a failure leaves next_ on the segment
    // that went wrong.
    ++next_;
}

// Ends because traceNext() either moves next_ on by one or throws.
void StrokeTracer::traceRest() {
    while (segmentsLeft() > 0) traceNext();
}

void StrokeTracer::moveTowardNext(float share) {
    if (next_ >= stroke_.size()) throw PlayFailure("the stroke has no segment left to trace");
    const int from = stroke_[next_ - 1];
    const int to = stroke_[next_];
    const size_t before = tracedCount();
    const engine::Vec2 start = position(from);
    // The target is measured from the point the stroke stands on, not from the finger: from (0,0)
    // to (100,0) a share of 0.25 gives (25,0). As next_ stays, traceNext() can later finish the
    // same segment.
    player_.dragTo(start + (position(to) - start) * share);
    if (tracedCount() != before) {
        throw PlayFailure("moving part of the way along " + describeSegment(from, to) +
                          " traced a segment already");
    }
}

void StrokeTracer::lift() { player_.touchUp(); }

}  // namespace runner
