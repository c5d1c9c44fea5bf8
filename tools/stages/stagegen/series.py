"""Rules over the whole set of stages: difficulty rises, and no figure comes twice."""

import math

STAGE_COUNT = 100
FIRST_STAGE_SEGMENTS = (2, 3)
LAST_STAGE_SEGMENTS = range(42, 49)
# A stage may have a few segments fewer than the one before (a harder figure need not be
# bigger), but each block of ten stages has more segments on average than the block before.
MAX_SEGMENT_DROP = 3
BLOCK = 10

# Two figures count as the same when every point of one lies this close (in a share of the
# figure's size) to a point of the other, under some mirroring or rotation, with the same segments.
SAME_FIGURE_TOLERANCE = 0.06


def difficulty_faults(stages):
    faults = []
    counts = [len(s.segments) for s in stages]
    if len(stages) != STAGE_COUNT:
        faults.append(f"{len(stages)} stages instead of {STAGE_COUNT}")
        return faults
    if counts[0] not in FIRST_STAGE_SEGMENTS:
        faults.append(f"stage 1 has {counts[0]} segments")
    if counts[-1] not in LAST_STAGE_SEGMENTS:
        faults.append(f"stage {STAGE_COUNT} has {counts[-1]} segments")
    for n in range(1, len(counts)):
        if counts[n] < counts[n - 1] - MAX_SEGMENT_DROP:
            faults.append(f"stage {n + 1} has {counts[n]} segments after {counts[n - 1]}")
    means = [sum(counts[b:b + BLOCK]) / BLOCK for b in range(0, len(counts), BLOCK)]
    for b in range(1, len(means)):
        if means[b] <= means[b - 1]:
            faults.append(f"stages {b * BLOCK + 1}-{b * BLOCK + BLOCK} average {means[b]:.1f} "
                          f"segments, no more than the ten before")
    return faults


_SYMMETRIES = [
    lambda x, y: (x, y), lambda x, y: (1 - x, y), lambda x, y: (x, 1 - y),
    lambda x, y: (1 - x, 1 - y), lambda x, y: (y, x), lambda x, y: (1 - y, x),
    lambda x, y: (y, 1 - x), lambda x, y: (1 - y, 1 - x),
]


def _normalised(stage):
    xs = [p[0] for p in stage.points]
    ys = [-p[1] for p in stage.points]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    return [((x - min(xs)) / w, (y - min(ys)) / h) for x, y in zip(xs, ys)]


def _same_figure(a, b):
    if len(a.points) != len(b.points) or len(a.segments) != len(b.segments):
        return False
    pa, pb = _normalised(a), _normalised(b)
    edges_b = {frozenset(e) for e in b.segments}
    for symmetry in _SYMMETRIES:
        moved = [symmetry(x, y) for x, y in pa]
        match = []
        for p in moved:
            k = min(range(len(pb)), key=lambda k: math.dist(p, pb[k]))
            if math.dist(p, pb[k]) > SAME_FIGURE_TOLERANCE:
                break
            match.append(k)
        else:
            if {frozenset((match[i], match[j])) for i, j in a.segments} == edges_b:
                return True
    return False


def repetition_faults(stages):
    faults = []
    titles = {}
    for s in stages:
        if s.title in titles:
            faults.append(f"stages {titles[s.title]} and {s.number} are both '{s.title}'")
        titles[s.title] = s.number
    for i, a in enumerate(stages):
        for b in stages[i + 1:]:
            if _same_figure(a, b):
                faults.append(f"stages {a.number} and {b.number} show the same figure")
    return faults
