#!/usr/bin/python3
"""Writes a contact sheet of every frame in a folder of sheets, for looking the art over.

    contact_sheet.py [SHEETS_DIR] [OUT.png] [--sheet NAME ...]

Frames are shown at sheet pixel size on a checkerboard (so transparency shows), labelled, grouped
by sheet.
"""
import argparse
import pathlib
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from style import FONT_PATH  # noqa: E402

RECT = re.compile(r"\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}")
ROW_WIDTH = 2400
GAP = 16
LABEL_HEIGHT = 22


def checkerboard(size, cell=12):
    board = Image.new("RGBA", size, (210, 210, 210, 255))
    draw = ImageDraw.Draw(board)
    for y in range(0, size[1], cell):
        for x in range((y // cell % 2) * cell, size[0], cell * 2):
            draw.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(235, 235, 235, 255))
    return board


def frames_of(plist_path):
    document = plistlib.loads(plist_path.read_bytes())
    texture = Image.open(plist_path.with_suffix(".png")).convert("RGBA")
    for name, entry in sorted(document["frames"].items(), key=lambda item: _natural(item[0])):
        x, y, w, h = (int(v) for v in RECT.match(entry["frame"]).groups())
        yield name, texture.crop((x, y, x + w, y + h))


def _natural(name):
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def layout(items):
    """Places labelled tiles in rows; returns positions and the total height."""
    positions, x, y, row_height = [], GAP, GAP, 0
    for _, image in items:
        if x + image.width > ROW_WIDTH and x > GAP:
            x, y, row_height = GAP, y + row_height + LABEL_HEIGHT + GAP, 0
        positions.append((x, y))
        x += max(image.width, 120) + GAP
        row_height = max(row_height, image.height)
    return positions, y + row_height + LABEL_HEIGHT + GAP


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sheets", nargs="?", type=pathlib.Path,
                        default=HERE.parents[2] / "resources" / "images")
    parser.add_argument("out", nargs="?", type=pathlib.Path,
                        default=pathlib.Path("/tmp/strokelander_contact.png"))
    parser.add_argument("--sheet", action="append", help="only this sheet (repeatable)")
    args = parser.parse_args()
    items = []
    for plist_path in sorted(args.sheets.glob("*.plist")):
        if args.sheet and plist_path.stem not in args.sheet:
            continue
        items.extend(("%s: %s" % (plist_path.stem, name), image)
                     for name, image in frames_of(plist_path))
    positions, height = layout(items)
    sheet = Image.new("RGBA", (ROW_WIDTH, height), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    label_font = ImageFont.truetype(FONT_PATH, 13)
    for (label, image), (x, y) in zip(items, positions):
        tile = checkerboard(image.size)
        tile.alpha_composite(image)
        sheet.paste(tile, (x, y))
        draw.text((x, y + image.height + 3), label.split(": ")[1], font=label_font,
                  fill=(40, 40, 40, 255))
    sheet.convert("RGB").save(args.out)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
