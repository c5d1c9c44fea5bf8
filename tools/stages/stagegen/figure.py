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


def figure(title, points, chains, stretch=1.0):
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
    return Figure(title, dict(points), tuple(segments), stretch)


def merge_points(*groups):
    """Joins point dictionaries made by the shape helpers; a name may be defined only once."""
    merged = {}
    for group in groups:
        for name, position in group.items():
            if name in merged:
                raise ValueError(f"point '{name}' defined twice")
            merged[name] = position
    return merged
