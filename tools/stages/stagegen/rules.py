"""The rules every stage must meet, as the board sees it at every visible height."""

import itertools
import math

from . import board
from .stroke import euler_stroke, replay_stroke

# The figure spans at least this share of the usable width and height.
MIN_SPREAD = 0.6


def _distance_to_segment(p, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    length_sq = dx * dx + dy * dy
    t = ((p[0] - ax) * dx + (p[1] - ay) * dy) / length_sq
    t = min(1.0, max(0.0, t))
    return math.dist(p, (ax + dx * t, ay + dy * t))


def _overlap(a, b, c, d):
    """True when segments a-b and c-d lie on one line and share a stretch of positive length."""
    ux, uy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length

    def off_line(p):
        return abs((p[0] - a[0]) * uy - (p[1] - a[1]) * ux)

    if off_line(c) > 0.5 or off_line(d) > 0.5:
        return False

    def along(p):
        return (p[0] - a[0]) * ux + (p[1] - a[1]) * uy

    low, high = sorted((along(c), along(d)))
    return min(length, high) - max(0.0, low) > 0.5


def _angle_between(u, v):
    cos = (u[0] * v[0] + u[1] * v[1]) / (math.hypot(*u) * math.hypot(*v))
    return math.degrees(math.acos(max(-1.0, min(1.0, cos))))


def graph_faults(stage):
    faults = []
    count = len(stage.points)
    if not stage.segments:
        return ["no segments"]
    seen = set()
    for i, j in stage.segments:
        if i == j or not (0 <= i < count and 0 <= j < count):
            faults.append(f"segment {i + 1}-{j + 1} is not between two points")
        elif (i, j) in seen:
            faults.append(f"segment {i + 1}-{j + 1} listed twice: every count must be 1")
        seen.add((i, j))
    for k in range(count):
        if stage.degree(k) == 0:
            faults.append(f"point {k + 1} has no segment")
    odd = stage.odd_points()
    if len(odd) not in (0, 2):
        faults.append(f"{len(odd)} points of odd degree ({', '.join(str(k + 1) for k in odd)})")
    elif euler_stroke(stage) is None:
        faults.append("the figure is not connected")
    return faults


def geometry_faults(stage, visible_height):
    """(what, text) pairs: what names the broken element, so that repeats can be dropped."""
    faults = []
    v = visible_height
    pos = [board.board_position(p, v) for p in stage.points]
    top = board.highest_board_y(v)
    edge = board.EDGE_MARGIN
    for k, (x, y) in enumerate(pos):
        if x < edge or x > board.BOARD_WIDTH - edge or y < edge:
            faults.append((("edge", k), f"point {k + 1} at ({x:.1f}, {y:.1f}) is closer than "
                                        f"{edge} to an edge at height {v}"))
        if y > top:
            faults.append((("band", k), f"point {k + 1} at y {y:.1f} reaches into the heads-up "
                                        f"band at height {v}"))
    for i, j in itertools.combinations(range(len(pos)), 2):
        d = math.dist(pos[i], pos[j])
        if d < board.MIN_POINT_DISTANCE:
            faults.append((("apart", i, j), f"points {i + 1} and {j + 1} are {d:.1f} apart at "
                                             f"height {v}"))
    for i, j in stage.segments:
        for k in range(len(pos)):
            if k in (i, j):
                continue
            d = _distance_to_segment(pos[k], pos[i], pos[j])
            if d < board.MIN_CLEARANCE:
                faults.append((("clear", i, j, k), f"segment {i + 1}-{j + 1} passes {d:.1f} "
                                                   f"from point {k + 1} at height {v}"))
    for (i, j), (k, m) in itertools.combinations(stage.segments, 2):
        if _overlap(pos[i], pos[j], pos[k], pos[m]):
            faults.append((("overlap", i, j, k, m), f"segments {i + 1}-{j + 1} and "
                                                     f"{k + 1}-{m + 1} overlap at height {v}"))
    for k in range(len(pos)):
        for a, b in itertools.combinations(stage.neighbours(k), 2):
            u = (pos[a][0] - pos[k][0], pos[a][1] - pos[k][1])
            w = (pos[b][0] - pos[k][0], pos[b][1] - pos[k][1])
            angle = _angle_between(u, w)
            if angle < board.MIN_SEGMENT_ANGLE_DEGREES:
                faults.append((("angle", k, a, b), f"segments {k + 1}-{a + 1} and {k + 1}-{b + 1} "
                                                   f"are only {angle:.1f} degrees apart at "
                                                   f"height {v}"))
    return faults


def spread_faults(stage):
    xs = [board.reader_position(p)[0] for p in stage.points]
    ys = [board.reader_position(p)[1] for p in stage.points]
    usable_width = board.BOARD_WIDTH - 2 * board.EDGE_MARGIN
    low, high = board.reader_y_range()
    faults = []
    if max(xs) - min(xs) < MIN_SPREAD * usable_width:
        faults.append(f"the figure spans only {max(xs) - min(xs):.0f} of the width")
    if max(ys) - min(ys) < MIN_SPREAD * (high - low):
        faults.append(f"the figure spans only {max(ys) - min(ys):.0f} of the height")
    return faults


def stage_faults(stage):
    """Every rule the stage breaks, as readable lines; empty when it is good."""
    faults = graph_faults(stage)
    if faults:
        return faults
    faults += spread_faults(stage)
    stroke = euler_stroke(stage)
    # A fault that shows at several heights is reported once, at the first.
    seen = set()
    for v in board.VISIBLE_HEIGHTS:
        for what, text in geometry_faults(stage, v):
            if what not in seen:
                seen.add(what)
                faults.append(text)
    if not faults:
        for v in board.VISIBLE_HEIGHTS:
            fault = replay_stroke(stage, stroke, v)
            if fault:
                faults.append(fault)
                break
    return faults
