#!/usr/bin/python3
"""Reads the committed bitmap fonts back and checks them; exits non-zero on any failure.

    check_fonts.py                  checks resources/fonts/*.fnt made by make_fonts.py
    check_fonts.py --reproducible   also generates them again and compares the bytes

Checked: every record has exactly the keys the game's reader expects, all of ASCII 32..126 is
present once, every glyph rectangle lies inside the page and overlaps no other, the page image
has the announced size, kerning pairs name known glyphs, and the letters sit where the screens
that use the font expect them."""

import filecmp
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = os.path.join(HERE, "..", "..", "..", "resources", "fonts")
FONT_NAMES = ("main_font_stage", "time_font_white")

RECORD_KEYS = {
    "info": ["face", "size", "bold", "italic", "charset", "unicode", "stretchH", "smooth", "aa",
             "padding", "spacing"],
    "common": ["lineHeight", "base", "scaleW", "scaleH", "pages", "packed"],
    "page": ["id", "file"],
    "chars": ["count"],
    "char": ["id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"],
    "kernings": ["count"],
    "kerning": ["first", "second", "amount"],
}
TEXT_KEYS = {"face", "charset", "file", "padding", "spacing"}
PAIR = re.compile(r'(\w+)=("[^"]*"|\S+)')


def parse(path, problems):
    """[(tag, {key: value})] with numbers as ints; problems collects what does not fit."""
    records = []
    with open(path, encoding="ascii") as source:
        for number, line in enumerate(source, 1):
            tag, _, rest = line.rstrip("\n").partition(" ")
            pairs = PAIR.findall(rest)
            keys = [key for key, _ in pairs]
            if tag not in RECORD_KEYS:
                problems.append(f"line {number}: unknown record {tag!r}")
                continue
            if keys != RECORD_KEYS[tag]:
                problems.append(f"line {number}: {tag} keys {keys}, expected {RECORD_KEYS[tag]}")
                continue
            values = {}
            for key, value in pairs:
                if key in TEXT_KEYS:
                    values[key] = value.strip('"')
                else:
                    try:
                        values[key] = int(value)
                    except ValueError:
                        problems.append(f"line {number}: {key}={value} is not a whole number")
            records.append((tag, values))
    return records


def ink_box(page, glyph, colour):
    """Bounding box, in line coordinates, of the pixels of the glyph drawn in its ink colour."""
    crop = page.crop((glyph["x"], glyph["y"], glyph["x"] + glyph["width"],
                      glyph["y"] + glyph["height"]))
    ink = Image.new("L", crop.size, 0)
    ink.putdata([255 if a > 160 and max(abs(c - k) for c, k in zip((r, g, b), colour)) < 40
                 else 0 for r, g, b, a in crop.getdata()])
    box = ink.getbbox()
    if box is None:
        return None
    left, top, right, bottom = box
    return top + glyph["yoffset"], bottom + glyph["yoffset"]


def check_font(name, problems):
    path = os.path.join(FONT_DIR, name + ".fnt")
    if not os.path.isfile(path):
        problems.append(f"{name}.fnt is missing")
        return
    local = []
    records = parse(path, local)
    by_tag = {}
    for tag, values in records:
        by_tag.setdefault(tag, []).append(values)
    for tag in ("info", "common", "page", "chars", "kernings"):
        if len(by_tag.get(tag, [])) != 1:
            local.append(f"expected one {tag} record, found {len(by_tag.get(tag, []))}")
    if local:
        problems += [f"{name}.fnt: {problem}" for problem in local]
        return

    common, page_record = by_tag["common"][0], by_tag["page"][0]
    chars = by_tag.get("char", [])
    codes = [glyph["id"] for glyph in chars]
    if sorted(codes) != list(range(32, 127)) or by_tag["chars"][0]["count"] != len(chars):
        local.append("chars are not exactly ASCII 32..126 with a matching count")
    if common["pages"] != 1 or page_record["id"] != 0:
        local.append("expected a single page with id 0")

    page_path = os.path.join(FONT_DIR, page_record["file"])
    if not os.path.isfile(page_path):
        problems.append(f"{name}.fnt: page {page_record['file']} is missing")
        return
    page = Image.open(page_path).convert("RGBA")
    if page.size != (common["scaleW"], common["scaleH"]):
        local.append(f"page is {page.size}, the font says {common['scaleW']}x{common['scaleH']}")

    glyphs = {glyph["id"]: glyph for glyph in chars}
    rects = []
    for glyph in chars:
        x, y, w, h = glyph["x"], glyph["y"], glyph["width"], glyph["height"]
        if x < 0 or y < 0 or w < 0 or h < 0 or x + w > common["scaleW"] or y + h > common["scaleH"]:
            local.append(f"char {glyph['id']} rectangle {x},{y} {w}x{h} leaves the page")
        if glyph["page"] != 0 or glyph["xadvance"] <= 0:
            local.append(f"char {glyph['id']} has page {glyph['page']}, advance {glyph['xadvance']}")
        if glyph["id"] != 32:
            if w == 0 or h == 0 or page.crop((x, y, x + w, y + h)).getchannel("A").getbbox() is None:
                local.append(f"char {glyph['id']} shows nothing")
            rects.append((x, y, x + w, y + h, glyph["id"]))
    rects.sort()
    for index, (x0, y0, x1, y1, code) in enumerate(rects):
        for ox0, oy0, ox1, oy1, other in rects[index + 1:]:
            if ox0 >= x1:
                break
            if oy0 < y1 and y0 < oy1:
                local.append(f"chars {code} and {other} overlap on the page")

    kernings = by_tag.get("kerning", [])
    if by_tag["kernings"][0]["count"] != len(kernings):
        local.append("kernings count does not match the kerning records")
    for pair in kernings:
        if pair["first"] not in glyphs or pair["second"] not in glyphs:
            local.append(f"kerning {pair['first']},{pair['second']} names an unknown char")

    if not local:
        local += check_placement(name, common, glyphs, page)
    problems += [f"{name}.fnt: {problem}" for problem in local]
    print(f"{name}.fnt: {len(chars)} chars, {len(kernings)} kerning pairs, "
          f"line {common['lineHeight']} base {common['base']}")


def check_placement(name, common, glyphs, page):
    """Where the capital H's ink sits in the line box."""
    colour = (52, 58, 64) if name == "main_font_stage" else (255, 255, 255)
    box = ink_box(page, glyphs[ord("H")], colour)
    if box is None:
        return ["capital H has no ink"]
    top, bottom = box
    cap_height = bottom - top
    if abs(bottom - common["base"]) > 1:
        return [f"capital H stands on {bottom} px, but the base is {common['base']} px"]
    if name == "main_font_stage":
        # The caption hangs from the top of the screen: letters low in a 56 px line.
        if common["lineHeight"] != 56 or not 26 <= cap_height <= 28 or not 20 <= top <= 22:
            return [f"caps {cap_height} px high at {top} px in a {common['lineHeight']} px line; "
                    "expected 26 to 28 px high at 20 to 22 px in a 56 px line"]
    elif abs((top + bottom) / 2 - common["lineHeight"] / 2) > 2:
        return [f"caps span {top}..{bottom}, not centred in a {common['lineHeight']} px line"]
    return []


def check_reproducible(problems):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([sys.executable, os.path.join(HERE, "make_fonts.py"), "--output", work],
                       check=True, stdout=subprocess.DEVNULL)
        for name in FONT_NAMES:
            for suffix in (".fnt", ".png"):
                if not filecmp.cmp(os.path.join(work, name + suffix),
                                   os.path.join(FONT_DIR, name + suffix), shallow=False):
                    problems.append(f"{name}{suffix}: a second run differs from the committed file")


def main():
    problems = []
    for name in FONT_NAMES:
        check_font(name, problems)
    if "--reproducible" in sys.argv[1:]:
        check_reproducible(problems)
    for problem in problems:
        print("FAIL " + problem)
    print(f"{len(FONT_NAMES)} bitmap fonts: " + ("FAIL" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
