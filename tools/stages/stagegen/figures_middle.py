"""Bigger pictures: buildings, machines and animals, with thirteen to thirty segments.

Coordinates are in any units with y up, about 100 wide and 160 to 200 high.
"""

import math

from .figure import figure, merge_points
from .patterns import crossed_wheel, extended
from .shapes import cycle, ring


def _windmill():
    hub = (50, 120)
    points = {"hub": hub}
    chains = []
    for k, (a, b) in enumerate([(30, 60), (120, 150), (210, 240), (300, 330)]):
        for name, degrees in (("a", a), ("b", b)):
            r = math.radians(degrees)
            points[f"s{k}{name}"] = (hub[0] + 55 * math.cos(r), hub[1] + 55 * math.sin(r))
        chains.append(f"hub s{k}a s{k}b hub")
    points.update({"cap": (50, 90), "tl": (38, 45), "tr": (62, 45), "bl": (10, 0),
                   "br": (90, 0), "d1": (36, 0), "dt": (50, 20), "d2": (64, 0)})
    chains.append("hub cap tl bl d1 dt d2 br tr cap")
    return figure("Windmill", points, ", ".join(chains))


def _snowman():
    points = merge_points(ring("b", 8, (50, 50), 50), ring("h", 5, (50, 138), 38, -90))
    # The head stands on the body: the body's top point is the head's bottom corner.
    points.pop("h0")
    h2, h3 = points["h2"], points["h3"]
    points.update({"hat2": (h2[0], h2[1] + 34), "hat1": (h3[0], h3[1] + 34),
                   "lh1": (-12, 140), "lh2": (-18, 105), "rh1": (112, 140), "rh2": (118, 105)})
    chains = [cycle("b", 8), "b0 h1 h2 h3 h4 b0", "h2 hat2 hat1 h3", "b1 lh1 lh2 b1",
              "b7 rh1 rh2 b7"]
    return figure("Snowman", points, ", ".join(chains))


def _ferris_wheel():
    wheel = crossed_wheel("Ferris wheel", 6, 56, 125, 1, stretch=1.15)
    return extended(wheel, {"g1": (-110, -175), "g2": (110, -175)}, "h2 g1 g2 h4")


def _jellyfish():
    points = {"r0": (0, 100), "r1": (50, 100), "r2": (100, 100),
              "d1": (4, 136), "d2": (24, 162), "d3": (50, 172), "d4": (76, 162), "d5": (96, 136),
              "a0": (5, 50), "a1": (20, 0), "a2": (35, 50), "b0": (65, 50), "b1": (80, 0),
              "b2": (95, 50)}
    chains = ["r0 d1 d2 d3 d4 d5 r2 r1 r0", "r0 a0 a1 a2 r1 b0 b1 b2 r2"]
    return figure("Jellyfish", points, ", ".join(chains))


def _rabbit():
    points = ring("h", 10, (50, 55), 55, -90, 50)
    points.update({"le1": (5, 150), "le2": (15, 198), "le3": (35, 150), "re1": (65, 150),
                   "re2": (85, 198), "re3": (95, 150), "nose": (50, 62)})
    # The ears stand on the head's upper corners h6 and h4; whiskers run from the cheeks h8 and h2.
    chains = [cycle("h", 10), "h6 le1 le2 le3 h6", "h4 re1 re2 re3 h4", "h2 nose h8"]
    return figure("Rabbit", points, ", ".join(chains))


FIGURES = [
    figure("Eiffel tower", {"l0": (0, 0), "arch": (50, 32), "r0": (100, 0), "l1": (20, 55),
                            "r1": (80, 55), "l2": (34, 105), "r2": (66, 105), "top": (50, 160),
                            "spire": (50, 192)},
           "l0 arch r0 r1 r2 top spire, l0 l1 l2 top, l1 r1, l2 r2, l1 r2, r1 l2"),
    _jellyfish(),
    _windmill(),
    _snowman(),
    _ferris_wheel(),
    figure("Castle", {"a0": (0, 0), "a1": (0, 135), "apex1": (15, 178), "a2": (30, 135),
                      "w1": (30, 95), "w2": (70, 95), "b1": (70, 135), "apex2": (85, 178),
                      "b2": (100, 135), "b0": (100, 0), "g5": (62, 0), "g4": (62, 45),
                      "g3": (50, 70), "g2": (38, 45), "g1": (38, 0), "garland": (50, 118)},
           "a0 a1 apex1 a2 w1 w2 b1 apex2 b2 b0 g5 g4 g3 g2 g1 a0, a1 a2 garland b1 b2"),
    figure("Radio tower", {"l0": (0, 0), "r0": (100, 0), "l1": (14, 45), "r1": (86, 45),
                           "l2": (26, 90), "r2": (74, 90), "l3": (36, 132), "r3": (64, 132),
                           "apex": (50, 166), "tip": (50, 205)},
           "l0 l1 l2 l3 apex r3 r2 r1 r0, l0 r1 l2 r3, r0 l1 r2 l3, l3 r3, apex tip"),
    figure("Church", {"g0": (0, 0), "d0": (24, 0), "d1": (24, 40), "d2": (36, 66),
                      "d3": (48, 40), "d4": (48, 0), "g1": (72, 0), "g2": (104, 0),
                      "t3": (104, 80), "t2": (104, 128), "spire": (88, 188), "t1": (72, 128),
                      "n1": (72, 80), "ridge": (36, 120), "n0": (0, 80)},
           "g0 d0 d1 d2 d3 d4 g1 g2 t3 t2 spire t1 n1 ridge n0 g0, t1 t2"),
    _rabbit(),
]
