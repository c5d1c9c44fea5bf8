"""Draws every stage as the smallest phone shows it, in a grid, for a look at the whole set."""

from PIL import Image, ImageDraw, ImageFont

from . import board

COLUMNS = 10
CELL_SCALE = 0.5          # pixels per design point
CAPTION_HEIGHT = 16
UNTRACED = (192, 113, 2)
BACKGROUND = (250, 247, 240)
BAND = (222, 214, 200)
FRAME = (170, 170, 170)


def draw_contact_sheet(stages, path, visible_height=480):
    cell_w = round(board.BOARD_WIDTH * CELL_SCALE)
    cell_h = round(visible_height * CELL_SCALE)
    rows = (len(stages) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * cell_w, rows * (cell_h + CAPTION_HEIGHT)), "white")
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    for n, stage in enumerate(stages):
        left = (n % COLUMNS) * cell_w
        top = (n // COLUMNS) * (cell_h + CAPTION_HEIGHT)

        def to_pixels(point):
            x, y = board.board_position(point, visible_height)
            return left + x * CELL_SCALE, top + (visible_height - y) * CELL_SCALE

        draw.rectangle([left, top, left + cell_w - 1, top + cell_h - 1], fill=BACKGROUND,
                       outline=FRAME)
        band = board.HUD_BAND_HEIGHT * CELL_SCALE
        draw.rectangle([left + 1, top + 1, left + cell_w - 2, top + band], fill=BAND)
        for i, j in stage.segments:
            draw.line([to_pixels(stage.points[i]), to_pixels(stage.points[j])], fill=UNTRACED,
                      width=3)
        for point in stage.points:
            x, y = to_pixels(point)
            draw.ellipse([x - 3, y - 3, x + 3, y + 3], fill=(90, 90, 90))
        caption = f"{stage.number} {stage.title} ({len(stage.segments)})"
        draw.text((left + 3, top + cell_h + 2), caption, fill="black", font=font)
    sheet.save(path)
