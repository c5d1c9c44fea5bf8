"""A supersampled RGBA drawing surface measured in design points.

Coordinates are design points with the origin at the top-left and y growing downwards (image
convention); angles are degrees clockwise from the +x axis. Every shape is rasterised as a mask at
PIXELS_PER_POINT * SUPERSAMPLING pixels per point and composited with proper alpha blending, so
translucent shapes, shadows and text stack the way they look; `finish` box-filters the result down
to the sheet's pixel scale.
"""
import math
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from style import FONT_PATH, PIXELS_PER_POINT, SUPERSAMPLING

SCALE = PIXELS_PER_POINT * SUPERSAMPLING


@lru_cache(maxsize=None)
def font(size_px):
    return ImageFont.truetype(FONT_PATH, size_px)


def text_extent(text, size_pt):
    """Width and height of the text's ink in design points."""
    left, top, right, bottom = font(round(size_pt * SCALE)).getbbox(text, anchor="ls")
    return (right - left) / SCALE, (bottom - top) / SCALE


def fitting_text_size(text, size_pt, max_width_pt, max_height_pt=None):
    """The largest size, at most size_pt, at which the text fits the given width (and height)."""
    while size_pt > 4:
        width, height = text_extent(text, size_pt)
        if width <= max_width_pt and (max_height_pt is None or height <= max_height_pt):
            break
        size_pt -= 0.25
    return size_pt


def rgba(colour):
    return colour if len(colour) == 4 else (colour[0], colour[1], colour[2], 255)


class Canvas:
    def __init__(self, width_pt, height_pt, background=None):
        self.width = width_pt
        self.height = height_pt
        fill = rgba(background) if background else (0, 0, 0, 0)
        self.image = Image.new("RGBA", (width_pt * SCALE, height_pt * SCALE), fill)

    # -- the one compositing step every shape goes through ------------------------------------

    def _paint(self, bounds, draw_mask, colour, blur=0.0, offset=(0.0, 0.0)):
        """Rasterises draw_mask(draw, px) inside bounds (points) and blends colour through it.

        px maps a point (x, y) in canvas points to pixels of the local mask. A blur (points)
        softens the mask, as for shadows; offset moves the painted result.
        """
        margin = blur * 3 + 1
        x0 = math.floor(bounds[0] - margin + offset[0])
        y0 = math.floor(bounds[1] - margin + offset[1])
        x1 = math.ceil(bounds[2] + margin + offset[0])
        y1 = math.ceil(bounds[3] + margin + offset[1])
        x0, y0 = max(x0, 0), max(y0, 0)
        x1, y1 = min(x1, self.width), min(y1, self.height)
        if x1 <= x0 or y1 <= y0:
            return
        size = ((x1 - x0) * SCALE, (y1 - y0) * SCALE)
        mask = Image.new("L", size, 0)

        def px(x, y):
            return ((x + offset[0] - x0) * SCALE, (y + offset[1] - y0) * SCALE)

        draw_mask(ImageDraw.Draw(mask), px)
        if blur > 0:
            # Blurring at the sheet's scale is as good as at the supersampled one and far cheaper.
            small = mask.reduce(SUPERSAMPLING).filter(
                ImageFilter.GaussianBlur(blur * PIXELS_PER_POINT))
            mask = small.resize(size, Image.Resampling.BILINEAR)
        colour = rgba(colour)
        if colour[3] < 255:
            mask = mask.point(lambda value: value * colour[3] // 255)
        layer = Image.new("RGBA", size, colour[:3] + (255,))
        layer.putalpha(mask)
        self.image.alpha_composite(layer, dest=(x0 * SCALE, y0 * SCALE))

    # -- shapes -------------------------------------------------------------------------------

    def rounded_rect(self, box, radius, colour, blur=0.0, offset=(0.0, 0.0)):
        def draw(d, px):
            d.rounded_rectangle(px(box[0], box[1]) + px(box[2], box[3]),
                                radius=radius * SCALE, fill=255)
        self._paint(box, draw, colour, blur, offset)

    def rounded_rect_outline(self, box, radius, width, colour):
        def draw(d, px):
            d.rounded_rectangle(px(box[0], box[1]) + px(box[2], box[3]),
                                radius=radius * SCALE, outline=255, width=round(width * SCALE))
        self._paint(box, draw, colour)

    def circle(self, centre, radius, colour, blur=0.0, offset=(0.0, 0.0)):
        box = (centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius)

        def draw(d, px):
            d.ellipse(px(box[0], box[1]) + px(box[2], box[3]), fill=255)
        self._paint(box, draw, colour, blur, offset)

    def ring(self, centre, radius, width, colour):
        """A circle's outline, width points wide, centred on the given radius."""
        outer = radius + width / 2
        box = (centre[0] - outer, centre[1] - outer, centre[0] + outer, centre[1] + outer)

        def draw(d, px):
            d.ellipse(px(box[0], box[1]) + px(box[2], box[3]), outline=255,
                      width=round(width * SCALE))
        self._paint(box, draw, colour)

    def polygon(self, points, colour, blur=0.0, offset=(0.0, 0.0)):
        def draw(d, px):
            d.polygon([px(x, y) for x, y in points], fill=255)
        self._paint(_bounds(points), draw, colour, blur, offset)

    def polyline(self, points, width, colour, closed=False, blur=0.0, offset=(0.0, 0.0)):
        """Connected segments with round joins and round ends."""
        points = list(points) + ([points[0]] if closed else [])

        def draw(d, px):
            radius = width * SCALE / 2
            for a, b in zip(points, points[1:]):
                d.line([px(*a), px(*b)], fill=255, width=round(width * SCALE))
            for point in points:
                cx, cy = px(*point)
                d.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=255)
        bounds = _bounds(points)
        half = width / 2
        self._paint((bounds[0] - half, bounds[1] - half, bounds[2] + half, bounds[3] + half),
                    draw, colour, blur, offset)

    def arc(self, centre, radius, start, end, width, colour, round_ends=True):
        """Part of a circle's outline from angle start to angle end, clockwise."""
        steps = max(8, int(abs(end - start) / 3))
        points = [(centre[0] + radius * math.cos(math.radians(start + (end - start) * i / steps)),
                   centre[1] + radius * math.sin(math.radians(start + (end - start) * i / steps)))
                  for i in range(steps + 1)]
        if round_ends:
            self.polyline(points, width, colour)
            return
        outer = radius + width / 2
        box = (centre[0] - outer, centre[1] - outer, centre[0] + outer, centre[1] + outer)

        def draw(d, px):
            d.arc(px(box[0], box[1]) + px(box[2], box[3]), start, end, fill=255,
                  width=round(width * SCALE))
        self._paint(box, draw, colour)

    def text(self, centre, text, size, colour, max_width=None, max_height=None, outline=None,
             outline_colour=None, accent=None):
        """Text centred on centre (its capitals' middle); shrunk to fit max_width. Returns its size.

        accent=(count, colour) paints the first count characters in another colour.
        """
        if max_width is not None:
            size = fitting_text_size(text, size, max_width - 2 * (outline or 0), max_height)
        face = font(round(size * SCALE))
        left, top, right, bottom = face.getbbox(text, anchor="ls")
        width = (right - left) / SCALE
        # Lines sit on a common baseline: the capitals' middle is put on centre, whatever
        # descenders a line has.
        cap_height = -face.getbbox("H", anchor="ls")[1] / SCALE
        origin_x = centre[0] - width / 2 - left / SCALE
        origin_y = centre[1] + cap_height / 2
        spread = outline or 0
        bounds = (origin_x + left / SCALE - spread, origin_y + top / SCALE - spread,
                  origin_x + right / SCALE + spread, origin_y + bottom / SCALE + spread)
        if outline:
            def draw_outline(d, px):
                d.text(px(origin_x, origin_y), text, font=face, fill=255, anchor="ls",
                       stroke_width=round(outline * SCALE), stroke_fill=255)
            self._paint(bounds, draw_outline, outline_colour)

        def draw(d, px):
            d.text(px(origin_x, origin_y), text, font=face, fill=255, anchor="ls")
        self._paint(bounds, draw, colour)
        if accent:
            def draw_accent(d, px):
                d.text(px(origin_x, origin_y), text[:accent[0]], font=face, fill=255, anchor="ls")
            self._paint(bounds, draw_accent, accent[1])
        return size

    def paste(self, other, position=(0, 0)):
        """Composites another canvas onto this one, its top-left at position (whole points)."""
        self.image.alpha_composite(other.image, dest=(position[0] * SCALE, position[1] * SCALE))

    def finish(self):
        """The picture at the sheet's pixel scale."""
        return self.image.reduce(SUPERSAMPLING)


def _bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))
