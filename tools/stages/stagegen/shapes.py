"""Helpers that make the points and chains of regular parts of a figure."""

import math


def ring(prefix, count, centre, radius, start_degrees=90.0, radius_y=None):
    """Points prefix0 .. prefix{count-1} evenly round an ellipse, counter-clockwise."""
    cx, cy = centre
    ry = radius if radius_y is None else radius_y
    points = {}
    for k in range(count):
        a = math.radians(start_degrees + 360.0 * k / count)
        points[f"{prefix}{k}"] = (cx + radius * math.cos(a), cy + ry * math.sin(a))
    return points


def arc(prefix, count, centre, radius, from_degrees, to_degrees, radius_y=None):
    """Points prefix0 .. prefix{count-1} along an arc, both ends included."""
    cx, cy = centre
    ry = radius if radius_y is None else radius_y
    points = {}
    for k in range(count):
        a = math.radians(from_degrees + (to_degrees - from_degrees) * k / (count - 1))
        points[f"{prefix}{k}"] = (cx + radius * math.cos(a), cy + ry * math.sin(a))
    return points


def cycle(prefix, count, step=1, start=0):
    """A chain round prefix0 .. prefix{count-1} taking every step-th point, back to the start.

    With a step that shares no factor with the count it visits every point once: a star polygon.
    """
    names = [f"{prefix}{(start + k * step) % count}" for k in range(count + 1)]
    return " ".join(names)


def path(prefix, indexes):
    return " ".join(f"{prefix}{k}" for k in indexes)


def rotated(points, degrees, centre=(0.0, 0.0)):
    """Points turned counter-clockwise about a centre."""
    a = math.radians(degrees)
    cx, cy = centre
    c, s = math.cos(a), math.sin(a)
    return {name: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for name, (x, y) in points.items()}
