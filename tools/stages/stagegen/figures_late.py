"""Pattern figures: star polygons, nested polygons, rings, wheels, lattices, mandalas and woven
outlines. The builders in patterns.py make them; the numbers here size each part so that points
stay far enough apart on the smallest phone.
"""

from .figure import figure
from .patterns import (circle_outline, crossed_wheel, extended, grid_with_crossed_cells,
                       grid_with_cut_corners, hexagon_wreath, mandala, nested_polygons,
                       nested_squares, opened, petals, polygon_with_star, rhombus_lattice,
                       sierpinski,
                       star_with_crossings, sunburst, triangle_lattice, woven, woven_circles,
                       zigzag_rings)


def _star_across(base, prefix, count, step, title):
    """A figure with a star polygon joining every step-th point of one of its rings."""
    chains = ", ".join(f"{prefix}{k} {prefix}{(k + step) % count}" for k in range(count))
    return extended(base, {}, chains, title)


FIGURES = [
    figure("Pinwheel", {"c0": (0, 0), "c1": (100, 0), "c2": (100, 100), "c3": (0, 100),
                        "t0": (100, -60), "t1": (160, 100), "t2": (0, 160), "t3": (-60, 0)},
           "c0 c1 c2 c3 c0, c0 t0 c1 t1 c2 t2 c3 t3 c0", stretch=1.1),
    woven("Linked squares", [circle_outline((0, 0), 80, 4, 45),
                             circle_outline((60, 60), 80, 4, 45)], stretch=1.2),
    petals("Trefoil", 3, 45, 64, 115, 34, stretch=1.2),
    _star_across(nested_polygons("Pentagon nest", 5, 2, stretch=1.15), "n1_", 5, 2,
                 "Pentagon nest"),
    opened(zigzag_rings("Heptagon ring", 7, [68, 125], stretch=1.2), "z0_0 z0_1"),
    polygon_with_star("Heptagram", 7, 2, polygon=False, stretch=1.15),
    polygon_with_star("Eight-point star", 8, 3, polygon=False, stretch=1.15),
    nested_polygons("Nested triangles", 3, 3, stretch=1.3),
    nested_polygons("Nested pentagons", 5, 2, stretch=1.15),
    woven("Two triangles", [circle_outline((0, 0), 100, 3, 90),
                            circle_outline((0, -30), 100, 3, -90)], stretch=1.15),
    opened(polygon_with_star("Decagon star", 10, 3, stretch=1.15), "c0 c3"),
    opened(zigzag_rings("Pentagon ring", 5, [55, 120]), "z0_0 z0_1"),
    opened(woven_circles("Three circles", [(0, 34, 64), (-36, -26, 64), (36, -26, 64)], 50,
                  stretch=1.1), "w0 w1"),
    opened(sunburst("Sun", 8, 68, 118, stretch=1.25), "c0 c1"),
    opened(polygon_with_star("Rose window", 12, 5, stretch=1.08), "c0 c5"),
    _star_across(opened(star_with_crossings("Star in a star", 5, stretch=1.25), "s0 i0"), "i", 5, 2,
                 "Star in a star"),
    opened(sierpinski("Sierpinski triangle", 2, stretch=1.4), "v0 v1"),
    opened(nested_squares("Nested squares", 4, stretch=1.4), "q0_0 q1_0"),
    opened(grid_with_cut_corners("Cut-corner grid", 4, 4, stretch=1.5), "g0_0 g1_0"),
    opened(triangle_lattice("Triangle lattice", 4, stretch=1.6), "t0_0 t0_1"),
    _star_across(opened(star_with_crossings("Double star", 6, stretch=1.05), "s0 i0"), "i", 6, 2,
                 "Double star"),
    hexagon_wreath("Hexagon wreath", stretch=1.2),
    opened(grid_with_crossed_cells("Woven grid", 4, 4, [(1, 0), (0, 1), (2, 1), (1, 2)],
                                   stretch=1.5), "g0_0 g1_0"),
    opened(zigzag_rings("Octagon ring", 8, [72, 125], stretch=1.2), "z0_0 z0_1"),
    grid_with_cut_corners("Tall grid", 4, 5, stretch=1.5),
    opened(mandala("Nonagon crown", 9, 84, 132, outline=True, stretch=1.25), "tip0 n0"),
    mandala("Octagon rose", 8, 76, 130, outline=True, inner_star=3, stretch=1.25),
    _star_across(opened(zigzag_rings("Octagram ring", 8, [72, 125], stretch=1.2), "z0_0 z0_1"),
                 "z0_", 8, 3,
                 "Octagram ring"),
    grid_with_crossed_cells("Woven tall grid", 4, 5, [(1, 0), (1, 1), (0, 2), (2, 2), (1, 3)],
                            stretch=1.5),
    opened(triangle_lattice("Great triangle lattice", 5, stretch=1.6), "t0_0 t0_1"),
    zigzag_rings("Hexagon ring", 6, [60, 125], stretch=1.2),
    petals("Four-leaf clover", 4, 62, 84, 130, 40, stretch=1.1),
    mandala("Heptagon crown", 7, 70, 125, outline=True, stretch=1.1),
    polygon_with_star("Octagon star", 8, 3, stretch=1.1),
    nested_polygons("Three squares", 4, 3, stretch=1.1, start_degrees=45),
]
