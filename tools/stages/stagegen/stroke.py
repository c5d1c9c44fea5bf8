"""One stroke that clears a stage, and a replay of it through the board's move rule."""

import math

from . import board


def euler_stroke(stage):
    """Point indexes of a stroke that traces every segment once (Hierholzer), or None.

    Starts at the lowest odd point, or at point 0 when every point is even; neighbours are taken
    in index order so that the stroke is the same on every run.
    """
    if not stage.segments:
        return None
    remaining = {k: sorted(stage.neighbours(k)) for k in range(len(stage.points))}
    odd = stage.odd_points()
    if len(odd) not in (0, 2):
        return None
    start = odd[0] if odd else stage.segments[0][0]
    stack = [start]
    stroke = []
    while stack:
        top = stack[-1]
        if remaining[top]:
            nxt = remaining[top].pop(0)
            remaining[nxt].remove(top)
            stack.append(nxt)
        else:
            stroke.append(stack.pop())
    stroke.reverse()
    if len(stroke) != len(stage.segments) + 1:
        return None  # the figure is not connected
    return stroke


FINGER_STEP = 1.0  # design points between two touch-move events of the replay


def replay_stroke(stage, stroke, visible_height):
    """Drags a finger along the stroke the way the board reads touches; a fault text or None.

    The finger touches down on the first point and moves in small steps along each segment in
    turn. Each step applies the board's rule: the first point, in index order, within the pick
    radius that still has an untraced segment from the current point is taken. The replay fails
    when that is not the next point of the stroke, or when the stage is not complete at the end.
    """
    count = len(stage.points)
    positions = [board.board_position(p, visible_height) for p in stage.points]
    table = [[0] * count for _ in range(count)]
    for i, j in stage.segments:
        table[i][j] = table[j][i] = 1

    def near(location, k):
        return math.dist(location, positions[k]) < board.PICK_RADIUS

    touch = positions[stroke[0]]
    begun = [k for k in range(count) if near(touch, k)]
    if not begun or begun[-1] != stroke[0]:
        return f"a touch on point {stroke[0] + 1} does not begin the stroke there"
    current = stroke[0]
    for target in stroke[1:]:
        start, end = positions[current], positions[target]
        length = math.dist(start, end)
        steps = max(1, math.ceil(length / FINGER_STEP))
        taken = None
        for s in range(1, steps + 1):
            t = s / steps
            finger = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            taken = next((k for k in range(count) if near(finger, k) and table[current][k] > 0),
                         None)
            if taken is not None:
                break
        if taken != target:
            got = "nothing" if taken is None else f"point {taken + 1}"
            return (f"tracing {current + 1}-{target + 1} at height {visible_height} "
                    f"takes {got}")
        table[current][target] -= 1
        table[target][current] -= 1
        current = target
    if any(cell > 0 for row in table for cell in row):
        return f"the stroke leaves segments untraced at height {visible_height}"
    return None
