"""A figure as it is authored: named points in any units (y up) and the segments between them.

Segments are written as chains of point names: "a b c a, c d" joins a-b, b-c, c-a and c-d.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Figure:
    title: str
    points: dict           # name -> (x, y), in the order the points are numbered
    segments: tuple        # (name, name) pairs
    # How far the layout may stretch the figure along one axis beyond its own proportions to use
    # the board's area; 1 keeps the proportions.
    stretch: float = 1.0
    # The kind of pattern (grid, lattice, ring, wheel, star, nested, ...), None for a picture: the
    # stage tool keeps any one kind from coming too often among the last stages.
    family: str = None


def figure(title, points, chains, stretch=1.0, family=None):
    segments = []
    for chain in chains.split(","):
        names = chain.split()
        if len(names) < 2:
            raise ValueError(f"{title}: chain '{chain.strip()}' joins nothing")
        for a, b in zip(names, names[1:]):
            for name in (a, b):
                if name not in points:
                    raise ValueError(f"{title}: chain names unknown point '{name}'")
            segments.append((a, b))
    return Figure(title, dict(points), tuple(segments), stretch, family)


def merge_points(*groups):
    """Joins point dictionaries made by the shape helpers; a name may be defined only once."""
    merged = {}
    for group in groups:
        for name, position in group.items():
            if name in merged:
                raise ValueError(f"point '{name}' defined twice")
            merged[name] = position
    return merged


def with_loop(base, at, first, second):
    """A figure with a small loop hung on point `at` through two new points: `at` keeps an even
    degree, and a stroke that passes `at` without taking the loop cannot come back for it unless
    another line leads there, which is what makes a figure possible to fail."""
    points = dict(base.points)
    names = (f"{at}+1", f"{at}+2")
    for name, position in zip(names, (first, second)):
        points[name] = position
    segments = base.segments + ((at, names[0]), (names[0], names[1]), (names[1], at))
    return Figure(base.title, points, segments, base.stretch, base.family)
