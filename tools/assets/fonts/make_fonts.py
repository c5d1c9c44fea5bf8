#!/usr/bin/python3
"""Generates the game's two bitmap fonts (text BMFont .fnt + one .png page each) into
resources/fonts/ from Debian's Comfortaa Bold (package fonts-comfortaa), read in place.

    make_fonts.py [--output DIR]

All metrics are pixels at content scale 2 (the engine halves them into design points)."""

import argparse
import itertools
import os
import sys
from dataclasses import dataclass

from PIL import Image, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glyphs import GlyphStyle, render_glyph  # noqa: E402
from packing import pack_rows  # noqa: E402

SOURCE_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
OUTPUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                          "resources", "fonts")
CHARACTERS = [chr(code) for code in range(32, 127)]
SPACING = 2
PAGE_SIZE = (512, 256)
# Ligatures would make a pair's width say nothing about kerning.
PAIR_FEATURES = ["-liga", "-clig", "-dlig"]


@dataclass(frozen=True)
class BitmapFontRecipe:
    name: str
    size: int            # pixels per em
    line_height: int
    base: int            # baseline, pixels below the line's top
    style: GlyphStyle
    tracking: int        # extra advance so one letter's outline never covers the next letter


FONTS = (
    # The heads-up caption and score. The caption is anchored at its middle just under the top
    # of the screen, so the letters sit low in a tall line box: caps 27 px high, their tops
    # 22 px below the line top (20 px with the outline).
    BitmapFontRecipe("main_font_stage", size=34, line_height=56, base=49,
                   style=GlyphStyle(ink=(52, 58, 64), outline=(255, 255, 255), outline_radius=2),
                   tracking=2),
    # White figures with a soft dark halo, centred in an ordinary line box.
    BitmapFontRecipe("time_font_white", size=32, line_height=44, base=34,
                   style=GlyphStyle(ink=(255, 255, 255), outline=(28, 32, 38), outline_radius=2,
                                    outline_blur=1.0, outline_opacity=0.75),
                   tracking=2),
)


def kerning_pairs(font):
    """{(first, second): amount} for every printable pair the font's own kerning moves by at
    least half a pixel."""
    visible = CHARACTERS[1:]
    widths = {character: font.getlength(character) for character in visible}
    pairs = {}
    for first, second in itertools.product(visible, visible):
        together = font.getlength(first + second, features=PAIR_FEATURES)
        amount = round(together - widths[first] - widths[second])
        if amount != 0:
            pairs[(first, second)] = amount
    return pairs


def build(recipe, output):
    font = ImageFont.truetype(SOURCE_FONT, recipe.size, layout_engine=ImageFont.Layout.RAQM)
    rendered = {}
    for character in CHARACTERS:
        glyph = render_glyph(font, character, recipe.style)
        if glyph is not None:
            rendered[ord(character)] = glyph
    places = pack_rows({code: image.size for code, (image, _, _) in rendered.items()},
                       *PAGE_SIZE, SPACING)

    page = Image.new("RGBA", PAGE_SIZE, recipe.style.outline + (0,))
    for code, (image, _, _) in rendered.items():
        page.paste(image, places[code])
    page_file = recipe.name + ".png"
    page.save(os.path.join(output, page_file), compress_level=9)

    family = font.getname()[0]
    lines = [
        f'info face="{family}" size={recipe.size} bold=1 italic=0 charset="" unicode=1 '
        f"stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={SPACING},{SPACING}",
        f"common lineHeight={recipe.line_height} base={recipe.base} scaleW={PAGE_SIZE[0]} "
        f"scaleH={PAGE_SIZE[1]} pages=1 packed=0",
        f'page id=0 file="{page_file}"',
        f"chars count={len(CHARACTERS)}",
    ]
    for character in CHARACTERS:
        code = ord(character)
        advance = round(font.getlength(character)) + recipe.tracking
        if code in rendered:
            image, left, top = rendered[code]
            x, y = places[code]
            width, height = image.size
            x_offset, y_offset = left, recipe.base + top
        else:
            x = y = width = height = x_offset = y_offset = 0
        lines.append(f"char id={code} x={x} y={y} width={width} height={height} "
                     f"xoffset={x_offset} yoffset={y_offset} xadvance={advance} page=0 chnl=15")
    pairs = kerning_pairs(font)
    lines.append(f"kernings count={len(pairs)}")
    for (first, second), amount in sorted(pairs.items()):
        lines.append(f"kerning first={ord(first)} second={ord(second)} amount={amount}")
    with open(os.path.join(output, recipe.name + ".fnt"), "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=OUTPUT_DIR, help="folder to write (default: %(default)s)")
    output = parser.parse_args().output
    if not os.path.isfile(SOURCE_FONT):
        sys.exit(f"{SOURCE_FONT} is missing: apt-get install fonts-comfortaa")
    os.makedirs(output, exist_ok=True)
    for recipe in FONTS:
        build(recipe, output)
        print(recipe.name + ".fnt")


if __name__ == "__main__":
    main()
