"""Draws every stage as the smallest upright window shows it, in a grid, for a look at the set."""

from PIL import Image, ImageDraw, ImageFont

from . import board

COLUMNS = 10
CELL_SCALE = 0.5          # pixels per design point
CAPTION_HEIGHT = 16
SMALLEST_VISIBLE_HEIGHT = 400
UNTRACED = (192, 113, 2)
ODD = (26, 152, 238)
BACKGROUND = (250, 247, 240)
BAND = (222, 214, 200)
FRAME = (170, 170, 170)


def draw_contact_sheet(stages, area, path, visible_height=SMALLEST_VISIBLE_HEIGHT):
    """Each stage in its cell, the band (where no point may stand) shaded, its two points with an
    odd number of segments (if any) in blue, and under it its number, title and segment count."""
    cell_w = round(board.BOARD_WIDTH * CELL_SCALE)
    cell_h = round(visible_height * CELL_SCALE)
    rows = (len(stages) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * cell_w, rows * (cell_h + CAPTION_HEIGHT)), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    band = (visible_height - area.top * visible_height / board.AUTHORED_MAP_HEIGHT) * CELL_SCALE
    for n, stage in enumerate(stages):
        left = (n % COLUMNS) * cell_w
        top = (n // COLUMNS) * (cell_h + CAPTION_HEIGHT)

        def to_pixels(point):
            x, y = board.board_position(point, visible_height)
            return left + x * CELL_SCALE, top + (visible_height - y) * CELL_SCALE

        draw.rectangle([left, top, left + cell_w - 1, top + cell_h - 1], fill=BACKGROUND,
                       outline=FRAME)
        draw.rectangle([left + 1, top + 1, left + cell_w - 2, top + band], fill=BAND)
        for i, j in stage.segments:
            draw.line([to_pixels(stage.points[i]), to_pixels(stage.points[j])], fill=UNTRACED,
                      width=3)
        odd = set(stage.odd_points())
        for k, point in enumerate(stage.points):
            x, y = to_pixels(point)
            r = 4 if k in odd else 3
            draw.ellipse([x - r, y - r, x + r, y + r], fill=ODD if k in odd else (90, 90, 90))
        caption = f"{stage.number} {stage.title} ({len(stage.segments)})"
        draw.text((left + 3, top + cell_h + 2), caption, fill="black", font=font)
    sheet.save(path)
