"""Bigger pictures: buildings, machines and animals, with thirteen to thirty segments.

Coordinates are in any units with y up, about 100 wide and 160 to 200 high.
"""

import math

from .figure import figure, merge_points, with_loop
from .patterns import crossed_wheel, extended
from .shapes import cycle, ring


def _windmill():
    hub = (50, 140)
    points = {"hub": hub}
    chains = []
    for k, (a, b) in enumerate([(30, 60), (120, 150), (210, 240), (300, 330)]):
        for name, degrees in (("a", a), ("b", b)):
            r = math.radians(degrees)
            points[f"s{k}{name}"] = (hub[0] + 55 * math.cos(r), hub[1] + 55 * math.sin(r))
        chains.append(f"hub s{k}a s{k}b hub")
    points.update({"cap": (50, 105), "tl": (34, 56), "tr": (66, 56), "bl": (4, 0),
                   "br": (96, 0), "d1": (32, 0), "dt": (50, 28), "d2": (68, 0)})
    chains.append("hub cap tl bl d1 dt d2 br tr cap")
    return figure("Windmill", points, ", ".join(chains))


def _snowman():
    points = merge_points(ring("b", 8, (50, 50), 60, 90, 50), ring("h", 5, (50, 138), 38, -90))
    # The head stands on the body: the body's top point is the head's bottom corner.
    points.pop("h0")
    h2, h3 = points["h2"], points["h3"]
    points.update({"hat2": (h2[0], h2[1] + 44), "hat1": (h3[0], h3[1] + 44),
                   "lh1": (-28, 130), "lh2": (-32, 88), "rh1": (128, 130), "rh2": (132, 88)})
    chains = [cycle("b", 8), "b0 h1 h2 h3 h4 b0", "h2 hat2 hat1 h3", "b1 lh1 lh2 b1",
              "b7 rh1 rh2 b7"]
    return figure("Snowman", points, ", ".join(chains))


def _ferris_wheel():
    wheel = crossed_wheel("Ferris wheel", 6, 50, 125, 1, stretch=1.15)
    return extended(wheel, {"g1": (-110, -175), "g2": (110, -175)}, "h2 g1 g2 h4")


def _jellyfish():
    points = {"r0": (0, 100), "r1": (50, 100), "r2": (100, 100),
              "d1": (4, 136), "d2": (24, 162), "d3": (50, 172), "d4": (76, 162), "d5": (96, 136),
              "a0": (5, 50), "a1": (20, 0), "a2": (35, 50), "b0": (65, 50), "b1": (80, 0),
              "b2": (95, 50)}
    chains = ["r0 d1 d2 d3 d4 d5 r2 r1 r0", "r0 a0 a1 a2 r1 b0 b1 b2 r2"]
    return figure("Jellyfish", points, ", ".join(chains))


def _rabbit():
    points = ring("h", 10, (50, 55), 55, -90, 67)
    points.update({"le1": (5, 158), "le2": (15, 206), "le3": (35, 158), "re1": (65, 158),
                   "re2": (85, 206), "re3": (95, 158), "nose": (50, 62)})
    # The ears stand on the head's upper corners h6 and h4; whiskers run from the cheeks h8 and h2.
    chains = [cycle("h", 10), "h6 le1 le2 le3 h6", "h4 re1 re2 re3 h4", "h2 nose h8"]
    return figure("Rabbit", points, ", ".join(chains))


def _crab():
    points = ring("b", 6, (50, 50), 35, 0)
    points.update({"c1": (60, 125), "c2": (100, 110), "c3": (40, 125), "c4": (0, 110),
                   "l1": (0, 10), "l2": (20, -20), "r1": (100, 10), "r2": (80, -20)})
    # Claws on the upper corners b1 and b2, legs on the lower ones; the line across the body
    # leaves its ends b0 and b3 odd.
    chains = [cycle("b", 6), "b1 c2 c1 b1", "b2 c3 c4 b2", "b4 l1 l2 b4", "b5 r1 r2 b5", "b0 b3"]
    return figure("Crab", points, ", ".join(chains))


def _spider():
    points = ring("b", 6, (50, 60), 30, 90, 36)
    points.update({"h1": (35, 134), "h2": (65, 134),
                   "l1": (-10, 115), "l2": (-16, 78), "l3": (-16, 36), "l4": (-6, -5),
                   "r1": (110, 115), "r2": (116, 78), "r3": (116, 36), "r4": (106, -5)})
    # The head on the top corner b0, two legs on each side corner; the line down the body leaves
    # its ends b0 and b3 odd.
    chains = [cycle("b", 6), "b0 h1 h2 b0", "b1 l1 l2 b1", "b2 l3 l4 b2", "b5 r1 r2 b5",
              "b4 r3 r4 b4", "b0 b3"]
    return figure("Spider", points, ", ".join(chains))


def _bee():
    points = ring("b", 6, (50, 50), 44, 0, 30)
    points.update({"w1": (-8, 124), "w2": (30, 158), "w3": (70, 158), "w4": (108, 124),
                   "e1": (-25, 70), "e2": (-25, 30), "s1": (118, 72), "s2": (118, 28)})
    # Wings on the upper corners, the head on the left end and the sting on the right one, which
    # the line across the body leaves odd.
    chains = [cycle("b", 6), "b2 w1 w2 b2", "b1 w3 w4 b1", "b3 e1 e2 b3", "b0 s1 s2 b0",
              "b0 b3"]
    return figure("Bee", points, ", ".join(chains))


def _turtle():
    points = ring("b", 6, (50, 70), 40, 90, 46)
    points.update({"h1": (33, 154), "h2": (67, 154),
                   "l1": (-20, 130), "l2": (-26, 88), "l3": (-26, 44), "l4": (-16, 5),
                   "r1": (120, 130), "r2": (126, 88), "r3": (126, 44), "r4": (116, 5)})
    # The head on the shell's top corner b0, a leg on each side corner, and a line down the shell
    # that leaves its ends odd.
    chains = [cycle("b", 6), "b0 h1 h2 b0", "b1 l1 l2 b1", "b2 l3 l4 b2",
              "b5 r1 r2 b5", "b4 r3 r4 b4", "b0 b3"]
    return figure("Turtle", points, ", ".join(chains))


FIGURES = [
    figure("Eiffel tower", {"l0": (0, 0), "arch": (50, 32), "r0": (100, 0), "l1": (20, 55),
                            "r1": (80, 55), "l2": (34, 105), "r2": (66, 105), "top": (50, 160),
                            "spire": (50, 200)},
           "l0 arch r0 r1 r2 top spire, l0 l1 l2 top, l1 r1, l2 r2, l1 r2, r1 l2"),
    _jellyfish(),
    _windmill(),
    figure("Castle", {"a0": (0, 0), "a1": (0, 135), "apex1": (15, 178), "a2": (30, 135),
                      "w1": (30, 95), "w2": (70, 95), "b1": (70, 135), "apex2": (85, 178),
                      "b2": (100, 135), "b0": (100, 0), "g5": (64, 0), "g4": (64, 42),
                      "g3": (50, 74), "g2": (36, 42), "g1": (36, 0), "garland": (50, 118)},
           "a0 a1 apex1 a2 w1 w2 b1 apex2 b2 b0 g5 g4 g3 g2 g1 a0, a1 a2 garland b1 b2"),
    figure("Radio tower", {"l0": (0, 0), "r0": (100, 0), "l1": (14, 45), "r1": (86, 45),
                           "l2": (26, 90), "r2": (74, 90), "l3": (36, 132), "r3": (64, 132),
                           "apex": (50, 166), "tip": (50, 205)},
           "l0 l1 l2 l3 apex r3 r2 r1 r0, l0 r1 l2 r3, r0 l1 r2 l3, l3 r3, apex tip"),
    with_loop(figure("Church", {"g0": (0, 0), "d0": (26.4, 0), "d1": (26.4, 40), "d2": (39.6, 72),
                      "d3": (52.8, 40), "d4": (52.8, 0), "g1": (79.2, 0), "g2": (114.4, 0),
                      "t3": (114.4, 80), "t2": (114.4, 128), "spire": (96.8, 188),
                      "t1": (79.2, 128),
                      "n1": (79.2, 80), "ridge": (39.6, 120), "n0": (0, 80)},
           "g0 d0 d1 d2 d3 d4 g1 g2 t3 t2 spire t1 n1 ridge n0 g0, t1 t2"),
              "ridge", (22, 152), (56, 154)),
    _rabbit(),
    figure("Car", {"tail_bottom": (0, 35), "tail_top": (0, 75), "roof_left": (35, 122),
                   "roof_right": (95, 122), "nose_top": (130, 75), "nose_bottom": (130, 35),
                   "rear_hub": (100, 35), "front_hub": (30, 35), "fw1": (15, 0), "fw2": (45, 0),
                   "rw1": (85, 0), "rw2": (115, 0)},
           "tail_bottom tail_top roof_left roof_right nose_top nose_bottom rear_hub front_hub "
           "tail_bottom, tail_top nose_top, front_hub fw1 fw2 front_hub, "
           "rear_hub rw1 rw2 rear_hub"),
    figure("Cactus", {"bl": (38, 0), "br": (62, 0), "tr": (62, 160), "tl": (38, 160),
                      "lm": (38, 70), "rm": (62, 90), "la1": (0, 90), "la2": (0, 130),
                      "ra1": (100, 60), "ra2": (100, 110)},
           "bl br rm tr tl lm bl, lm la1 la2 lm, rm ra1 ra2 rm, lm rm"),
    figure("Ship", {"h1": (0, 60), "c1": (30, 60), "c4": (80, 60), "h2": (130, 60),
                    "h3": (110, 20), "h4": (20, 20), "c2": (30, 100), "c3": (80, 100),
                    "mast": (80, 150), "flag": (110, 135)},
           "h1 c1 c4 h2 h3 h4 h1, c1 c2 c3 c4, c3 mast flag c3"),
    figure("Dragonfly", {"head": (50, 160), "thorax": (50, 105), "tail1": (50, 65),
                         "tail2": (50, 25), "tip": (50, -10), "ul1": (5, 165), "ul2": (-6, 125),
                         "ll1": (0, 85), "ll2": (10, 50), "ur1": (95, 165), "ur2": (106, 125),
                         "lr1": (100, 85), "lr2": (90, 50)},
           "head thorax tail1 tail2 tip, thorax ul1 ul2 thorax, thorax ll1 ll2 thorax, "
           "thorax ur1 ur2 thorax, thorax lr1 lr2 thorax"),
    figure("Dancer", {"neck": (50, 120), "h1": (35, 155), "h2": (65, 155), "la1": (5, 130),
                      "la2": (10, 95), "ra1": (95, 130), "ra2": (90, 95), "hip": (50, 60),
                      "lf": (20, 0), "rf": (80, 0)},
           "neck h1 h2 neck, neck la1 la2 neck, neck ra1 ra2 neck, neck hip lf rf hip"),
    figure("Cherries", {"joint": (50, 150), "lc": (20, 60), "l1": (0, 20), "l2": (40, 20),
                        "rc": (80, 90), "r1": (60, 50), "r2": (100, 50), "leaf1": (80, 160),
                        "leaf2": (95, 135)},
           "joint lc l1 l2 lc, joint rc r1 r2 rc, joint leaf1 leaf2 joint"),
    figure("Lantern", {"bl": (0, 0), "bm": (50, 0), "br": (100, 0), "tr": (100, 110),
                       "tl": (0, 110), "apex": (50, 140), "h1": (30, 175), "h2": (70, 175),
                       "t1": (34, -40), "t2": (66, -40)},
           "bl bm br tr apex tl bl, tl tr, apex h1 h2 apex, bm t1 t2 bm"),
    _crab(),
    _spider(),
    _bee(),
    _turtle(),
]
