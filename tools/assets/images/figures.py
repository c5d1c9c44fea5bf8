"""Small one-stroke figures drawn the way the board draws them: orange lines still to trace, blue
lines traced, white point markers with a dark ring."""
import math

from style import BLUE, INK, ORANGE, PANEL, with_alpha


class Figure:
    """Points in a unit box around (0, 0) (y down) and the segments between them, listed in an
    order that traces the whole figure in one stroke."""

    def __init__(self, points, stroke):
        self.points = points
        self.stroke = stroke          # point indices, each consecutive pair one segment

    @property
    def segments(self):
        return list(zip(self.stroke, self.stroke[1:]))

    def placed(self, centre, scale):
        return [(centre[0] + x * scale, centre[1] + y * scale) for x, y in self.points]


# The house drawn without lifting the pen: square, both diagonals, and the roof.
HOUSE = Figure([(-0.5, 0.5), (0.5, 0.5), (0.5, -0.2), (-0.5, -0.2), (0.0, -0.7)],
               [0, 1, 2, 3, 4, 2, 0, 3, 1])
ENVELOPE = Figure([(-0.6, -0.4), (0.6, -0.4), (0.6, 0.4), (-0.6, 0.4), (0.0, 0.05)],
                  [3, 0, 4, 1, 2, 3, 4])
PENTAGRAM = Figure([(math.cos(math.radians(-90 + 72 * i)), math.sin(math.radians(-90 + 72 * i)))
                    for i in range(5)], [0, 2, 4, 1, 3, 0])
FISH = Figure([(-0.7, 0.0), (-0.1, -0.45), (0.45, 0.0), (-0.1, 0.45), (0.85, -0.35),
               (0.85, 0.35)], [0, 1, 2, 4, 5, 2, 3, 0])
DIAMOND = Figure([(0.0, -0.7), (0.6, 0.0), (0.0, 0.7), (-0.6, 0.0)], [0, 1, 2, 3, 0, 2])


def draw_figure(canvas, figure, centre, scale, traced=0, line_width=3.0, marker_radius=4.0,
                alpha=255, show_markers=True):
    """Draws the figure with its first `traced` stroke segments in blue."""
    placed = figure.placed(centre, scale)
    segments = figure.segments
    for a, b in segments[traced:]:
        canvas.polyline([placed[a], placed[b]], line_width, with_alpha(ORANGE, alpha))
    for a, b in segments[:traced]:
        canvas.polyline([placed[a], placed[b]], line_width, with_alpha(BLUE, alpha))
    if show_markers:
        for point in placed:
            draw_marker(canvas, point, marker_radius, alpha)
    return placed


def draw_marker(canvas, centre, radius, alpha=255):
    """The point marker: a white disc in a dark ring, radius counted to the ring's outer edge."""
    ring = radius * 0.3
    canvas.circle(centre, radius, with_alpha(INK, alpha))
    canvas.circle(centre, radius - ring, with_alpha(PANEL, alpha))
