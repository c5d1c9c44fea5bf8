#!/usr/bin/python3
"""Draws Strokelander's application icon into host/icons (or --out DIR).

    make_icons.py                          the sizes the hosts use (below)
    make_icons.py --size 64 --maskable 96  only these (repeatable), e.g. for another manifest

The icon is the rules picture's house, half traced: blue lines already drawn, orange ones still
to draw, white point markers, on the cream card of the game's screens. It is one list of shapes
in a unit square, painted by the sheets' supersampled canvas into PNGs and written out as SVG, so
every size and the scalable file show the same picture.

- strokelander-N.png: the card with rounded corners on a transparent square, for desktops and
  window icons;
- strokelander-maskable-N.png: the cream fills the whole square and the figure keeps inside the
  centre circle of 80% of the width, the safe zone that a launcher's mask (circle, squircle) never
  cuts;
- strokelander.svg: the rounded card, scalable.

Deterministic: the same sources, font and Pillow give byte-identical files on every run.
"""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "images"))

from PIL import Image  # noqa: E402

from canvas import Canvas  # noqa: E402
from figures import HOUSE  # noqa: E402
from style import (BACKGROUND, BACKGROUND_DEEP, BLUE, INK, ORANGE, PANEL,  # noqa: E402
                   PIXELS_PER_POINT, SHADOW, with_alpha)

DEFAULT_OUT = HERE.parents[2] / "host" / "icons"
# The desktop's hicolor sizes and the web manifest's.
DEFAULT_SIZES = (48, 128, 192, 256, 512)
DEFAULT_MASKABLE_SIZES = (192, 512)
# The sizes are drawn on a canvas at least this many pixels wide and scaled down, so that the
# small ones keep the large ones' proportions (line widths do not snap to whole pixels).
SMALLEST_DRAWING = 512
# The safe zone of a maskable icon: a centred circle of this radius (fraction of the width).
SAFE_RADIUS = 0.4
TRACED_SEGMENTS = 4


def card_shapes():
    """The rounded card: a shadow, a deeper lip and the cream face, in unit coordinates."""
    inset, radius = 0.06, 0.2
    return [
        ("rect", (inset, inset + 0.01, 1 - inset, 1 - inset + 0.015), radius,
         with_alpha(SHADOW, 70), 0.012),
        ("rect", (inset, inset, 1 - inset, 1 - inset), radius, BACKGROUND_DEEP, 0),
        ("rect", (inset, inset, 1 - inset, 1 - inset - 0.02), radius, BACKGROUND, 0),
    ]


def figure_shapes(centre, scale):
    """The half-traced house: lines first, markers over them, as the board draws it."""
    placed = HOUSE.placed(centre, scale)
    segments = HOUSE.segments
    line_width, marker_radius = 0.14 * scale, 0.11 * scale
    shapes = [("line", placed[a], placed[b], line_width, ORANGE)
              for a, b in segments[TRACED_SEGMENTS:]]
    shapes += [("line", placed[a], placed[b], line_width, BLUE)
               for a, b in segments[:TRACED_SEGMENTS]]
    for point in placed:
        shapes.append(("circle", point, marker_radius, INK))
        shapes.append(("circle", point, marker_radius * 0.7, PANEL))
    return shapes


def figure_scale_inside(radius):
    """The largest scale at which every part of the house (markers included) stays within radius
    of the figure's centre."""
    points = HOUSE.points
    middle_y = (min(y for _, y in points) + max(y for _, y in points)) / 2
    farthest = max(math.hypot(x, y - middle_y) for x, y in points)
    return radius / (farthest + 0.11)


def icon_shapes(maskable):
    if maskable:
        # A little inside the circle: scaling down smooths edges outwards by a pixel or two.
        scale = figure_scale_inside(SAFE_RADIUS - 0.015)
        background = [("rect", (0, 0, 1, 1), 0, BACKGROUND, 0)]
    else:
        scale = figure_scale_inside(0.36)
        background = card_shapes()
    # The house's points span y -0.7..0.5: its middle goes on the icon's middle.
    return background + figure_shapes((0.5, 0.5 + 0.1 * scale), scale)


def paint(shapes, size):
    points = max(SMALLEST_DRAWING, size) // PIXELS_PER_POINT
    canvas = Canvas(points, points)

    def at(xy):
        return (xy[0] * points, xy[1] * points)

    for shape in shapes:
        kind = shape[0]
        if kind == "rect":
            _, box, radius, colour, blur = shape
            canvas.rounded_rect(at(box[:2]) + at(box[2:]), radius * points, colour,
                                blur=blur * points)
        elif kind == "line":
            _, a, b, width, colour = shape
            canvas.polyline([at(a), at(b)], width * points, colour)
        else:
            _, centre, radius, colour = shape
            canvas.circle(at(centre), radius * points, colour)
    picture = canvas.finish()
    if picture.size != (size, size):
        picture = picture.resize((size, size), Image.Resampling.LANCZOS)
    return picture


def svg(shapes, size=512):
    def colour(rgb):
        fill = "#%02x%02x%02x" % tuple(rgb[:3])
        return fill + ('" fill-opacity="%.3f' % (rgb[3] / 255) if len(rgb) == 4 else "")

    def n(value):
        return "%g" % round(value * size, 2)

    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (size, size, size, size),
             '<title>Strokelander</title>']
    for shape in shapes:
        kind = shape[0]
        if kind == "rect":
            _, (x0, y0, x1, y1), radius, rgb, blur = shape
            if blur:
                continue   # the soft shadow is for the pixel sizes; a desktop draws its own
            lines.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
                         % (n(x0), n(y0), n(x1 - x0), n(y1 - y0), n(radius), colour(rgb)))
        elif kind == "line":
            _, a, b, width, rgb = shape
            lines.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                         'stroke-linecap="round"/>'
                         % (n(a[0]), n(a[1]), n(b[0]), n(b[1]), colour(rgb), n(width)))
        else:
            _, centre, radius, rgb = shape
            lines.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                         % (n(centre[0]), n(centre[1]), n(radius), colour(rgb)))
    return "\n".join(lines + ["</svg>", ""])


def icon_name(size, maskable):
    return "strokelander-%s%d.png" % ("maskable-" if maskable else "", size)


def write_icons(out, sizes, maskable_sizes, with_svg):
    """Writes the icons into out and returns their names."""
    out.mkdir(parents=True, exist_ok=True)
    written = []
    for maskable, chosen in ((False, sizes), (True, maskable_sizes)):
        shapes = icon_shapes(maskable)
        for size in chosen:
            name = icon_name(size, maskable)
            # No time or software chunk: the bytes depend on the picture alone.
            paint(shapes, size).save(out / name, optimize=True)
            written.append(name)
    if with_svg:
        (out / "strokelander.svg").write_text(svg(icon_shapes(False)), encoding="utf-8")
        written.append("strokelander.svg")
    return written


def positive_size(text):
    size = int(text)
    if not 16 <= size <= 2048:
        raise argparse.ArgumentTypeError("a size is 16 to 2048 pixels")
    return size


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT,
                        help="folder the icons are written to (default: host/icons)")
    parser.add_argument("--size", type=positive_size, action="append",
                        help="a plain icon of this many pixels (repeatable)")
    parser.add_argument("--maskable", type=positive_size, action="append",
                        help="a maskable icon of this many pixels (repeatable)")
    parser.add_argument("--quiet", action="store_true", help="print only problems")
    args = parser.parse_args()
    chosen = args.size is not None or args.maskable is not None
    sizes = args.size or ([] if chosen else DEFAULT_SIZES)
    maskable = args.maskable or ([] if chosen else DEFAULT_MASKABLE_SIZES)
    for name in write_icons(args.out, sizes, maskable, with_svg=not chosen):
        if not args.quiet:
            print("wrote %s" % (args.out / name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
