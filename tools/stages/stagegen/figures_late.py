"""Pattern figures: star polygons, nested polygons, rings, wheels, lattices, mandalas and woven
outlines. The builders in patterns.py make them; the numbers here size each part so that points
stay far enough apart on the smallest phone.
"""

from .figure import figure
from .patterns import (circle_outline, crossed_wheel, extended, grid_with_crossed_cells,
                       grid_with_cut_corners, hexagon_wreath, mandala, nested_polygons,
                       nested_squares, petals, polygon_with_star, rhombus_lattice, sierpinski,
                       star_with_crossings, sunburst, triangle_lattice, woven, woven_circles,
                       zigzag_rings)


def _star_across(base, prefix, count, step, title):
    """A figure with a star polygon joining every step-th point of one of its rings."""
    chains = ", ".join(f"{prefix}{k} {prefix}{(k + step) % count}" for k in range(count))
    return extended(base, {}, chains, title)


FIGURES = [
    figure("Pinwheel", {"c0": (0, 0), "c1": (100, 0), "c2": (100, 100), "c3": (0, 100),
                        "t0": (100, -60), "t1": (160, 100), "t2": (0, 160), "t3": (-60, 0)},
           "c0 c1 c2 c3 c0, c0 t0 c1 t1 c2 t2 c3 t3 c0", stretch=1.2),
    woven("Linked squares", [circle_outline((0, 0), 80, 4, 45),
                             circle_outline((60, 60), 80, 4, 45)], stretch=1.2),
    petals("Trefoil", 3, 45, 60, 115, 28, stretch=1.2),
    _star_across(nested_polygons("Pentagon nest", 5, 2, stretch=1.15), "n1_", 5, 2,
                 "Pentagon nest"),
    _star_across(sunburst("Star sun", 6, 60, 125, stretch=1.2), "c", 6, 2, "Star sun"),
    zigzag_rings("Heptagon ring", 7, [68, 125], stretch=1.2),
    rhombus_lattice("Slanted lattice", 2, 5, stretch=1.5),
    polygon_with_star("Heptagram", 7, 2, polygon=False, stretch=1.15),
    polygon_with_star("Eight-point star", 8, 3, polygon=False, stretch=1.15),
    nested_polygons("Nested triangles", 3, 3, stretch=1.3),
    nested_polygons("Nested pentagons", 5, 2, stretch=1.15),
    nested_polygons("Nested hexagons", 6, 2, stretch=1.2),
    triangle_lattice("Triangle of triangles", 3, stretch=1.6),
    woven("Two triangles", [circle_outline((0, 0), 100, 3, 90),
                            circle_outline((0, -30), 100, 3, -90)], stretch=1.15),
    polygon_with_star("Decagon star", 10, 3, stretch=1.15),
    zigzag_rings("Pentagon ring", 5, [55, 120], stretch=1.15),
    woven_circles("Three circles", [(0, 34, 64), (-36, -26, 64), (36, -26, 64)], 50,
                  stretch=1.1),
    sunburst("Sun", 8, 58, 118, stretch=1.15),
    polygon_with_star("Rose window", 12, 5, stretch=1.15),
    woven("Two squares", [circle_outline((0, 0), 100, 4, 45), circle_outline((0, 0), 100, 4, 0)],
          stretch=1.15),
    _star_across(star_with_crossings("Star in a star", 5, stretch=1.15), "i", 5, 2,
                 "Star in a star"),
    sierpinski("Sierpinski triangle", 2, stretch=1.4),
    nested_squares("Nested squares", 4, stretch=1.4),
    grid_with_cut_corners("Cut-corner grid", 4, 4, stretch=1.5),
    crossed_wheel("Spoked wheel", 7, 62, 125, 1, stretch=1.2),
    triangle_lattice("Triangle lattice", 4, stretch=1.6),
    petals("Flower", 6, 62, 52, 92, 32, stretch=1.2),
    _star_across(star_with_crossings("Double star", 6, stretch=1.15), "i", 6, 2, "Double star"),
    hexagon_wreath("Hexagon wreath", stretch=1.2),
    grid_with_crossed_cells("Woven grid", 4, 4, [(1, 0), (0, 1), (2, 1), (1, 2)], stretch=1.5),
    zigzag_rings("Octagon ring", 8, [72, 125], stretch=1.2),
    crossed_wheel("Bicycle wheel", 8, 68, 128, 1, stretch=1.25),
    rhombus_lattice("Rhombus lattice", 3, 3, stretch=1.5),
    grid_with_cut_corners("Tall grid", 4, 5, stretch=1.5),
    mandala("Nonagon crown", 9, 84, 132, outline=True, stretch=1.25),
    crossed_wheel("Great wheel", 9, 78, 130, 1, stretch=1.25),
    mandala("Octagon rose", 8, 76, 130, outline=True, inner_star=3, stretch=1.25),
    mandala("Decagon mandala", 10, 92, 130, outline=False, inner_star=3, stretch=1.25),
    _star_across(zigzag_rings("Octagram ring", 8, [72, 125], stretch=1.2), "z0_", 8, 3,
                 "Octagram ring"),
    zigzag_rings("Decagon ring", 10, [92, 136], stretch=1.25),
    grid_with_crossed_cells("Woven tall grid", 4, 5, [(1, 0), (1, 1), (0, 2), (2, 2), (1, 3)],
                            stretch=1.5),
    rhombus_lattice("Big rhombus lattice", 3, 4, stretch=1.5),
    triangle_lattice("Great triangle lattice", 5, stretch=1.6),
]
