"""Draws every stage as the smallest upright window shows it and, under it, its figure for a wide
board in the sideways box, in a grid, for a look at the set."""

from PIL import Image, ImageDraw, ImageFont

from . import board

COLUMNS = 10
CELL_SCALE = 0.5          # pixels per design point
CAPTION_HEIGHT = 16
WIDE_PADDING = 6          # pixels around the sideways figure, so its edge points show whole
SMALLEST_VISIBLE_HEIGHT = 400
UNTRACED = (192, 113, 2)
ODD = (26, 152, 238)
BACKGROUND = (250, 247, 240)
BAND = (222, 214, 200)
FRAME = (170, 170, 170)


def draw_contact_sheet(stages, area, sideways_box, path, visible_height=SMALLEST_VISIBLE_HEIGHT):
    """Each stage in its cell, the band (where no point may stand) shaded, its two points with an
    odd number of segments (if any) in blue; under it the sideways figure in the sideways box
    (width, height in design points) scaled to the cell's width, and its number, title and
    segment count."""
    cell_w = round(board.BOARD_WIDTH * CELL_SCALE)
    cell_h = round(visible_height * CELL_SCALE)
    wide_scale = (cell_w - 2 * WIDE_PADDING) / sideways_box[0]
    wide_h = round(sideways_box[1] * wide_scale) + 2 * WIDE_PADDING
    row_h = cell_h + wide_h + CAPTION_HEIGHT
    rows = (len(stages) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * cell_w, rows * row_h), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    band = (visible_height - area.top * visible_height / board.AUTHORED_MAP_HEIGHT) * CELL_SCALE
    for n, stage in enumerate(stages):
        left = (n % COLUMNS) * cell_w
        top = (n // COLUMNS) * row_h

        def to_pixels(point):
            x, y = board.board_position(point, visible_height)
            return left + x * CELL_SCALE, top + (visible_height - y) * CELL_SCALE

        def to_wide_pixels(map_point):
            # Sideways points are map pixels from the box's top-left corner, y down.
            px, py = map_point
            return (left + WIDE_PADDING + px / board.CONTENT_SCALE * wide_scale,
                    top + cell_h + WIDE_PADDING + py / board.CONTENT_SCALE * wide_scale)

        draw.rectangle([left, top, left + cell_w - 1, top + cell_h - 1], fill=BACKGROUND,
                       outline=FRAME)
        draw.rectangle([left + 1, top + 1, left + cell_w - 2, top + band], fill=BAND)
        draw.rectangle([left, top + cell_h, left + cell_w - 1, top + cell_h + wide_h - 1],
                       fill=BACKGROUND, outline=FRAME)
        odd = set(stage.odd_points())
        draw_figure(draw, stage, stage.points, to_pixels, odd, 3)
        draw_figure(draw, stage, stage.sideways, to_wide_pixels, odd, 2)
        caption = f"{stage.number} {stage.title} ({len(stage.segments)})"
        draw.text((left + 3, top + cell_h + wide_h + 2), caption, fill="black", font=font)
    sheet.save(path)


def draw_figure(draw, stage, points, to_pixels, odd, radius):
    for i, j in stage.segments:
        draw.line([to_pixels(points[i]), to_pixels(points[j])], fill=UNTRACED, width=radius)
    for k, point in enumerate(points):
        x, y = to_pixels(point)
        r = radius + 1 if k in odd else radius
        draw.ellipse([x - r, y - r, x + r, y + r], fill=ODD if k in odd else (90, 90, 90))
