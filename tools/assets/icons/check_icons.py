#!/usr/bin/python3
"""Reads the committed application icons back and checks them; exits non-zero on a failure.

    check_icons.py [DIR]                  checks host/icons/ (or DIR)
    check_icons.py [DIR] --reproducible   also draws them again and compares the bytes

Checked: every icon the hosts install is there as an RGBA PNG of its size; a plain icon's corners
are transparent (the card is rounded); a maskable icon is opaque to its edges and draws nothing
but its background outside the safe circle; the SVG is well-formed and square.
"""
import argparse
import filecmp
import math
import pathlib
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from PIL import Image

import make_icons


def check_png(folder, size, maskable):
    name = make_icons.icon_name(size, maskable)
    path = folder / name
    if not path.is_file():
        return [name + " is missing"]
    with Image.open(path) as picture:
        if picture.format != "PNG" or picture.mode != "RGBA" or picture.size != (size, size):
            return ["%s is %s %s %s, not an RGBA PNG of %dx%d"
                    % (name, picture.format, picture.mode, picture.size, size, size)]
        pixels = picture.load()
    corners = [pixels[0, 0], pixels[size - 1, 0], pixels[0, size - 1], pixels[size - 1, size - 1]]
    if not maskable:
        return [] if all(alpha == 0 for *_, alpha in corners) else [name + ": corners not clear"]
    problems = [] if all(alpha == 255 for *_, alpha in corners) else [name + ": corners clear"]
    background = corners[0]
    safe = make_icons.SAFE_RADIUS * size
    # A pixel's edge may reach a little past the circle through smoothing: one pixel's leeway.
    outside = [(x, y) for y in range(size) for x in range(size)
               if math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > safe + 1
               and pixels[x, y] != background]
    if outside:
        problems.append("%s: %d pixels drawn outside the safe zone, e.g. %s"
                        % (name, len(outside), outside[0]))
    return problems


def check_svg(folder):
    path = folder / "strokelander.svg"
    if not path.is_file():
        return ["strokelander.svg is missing"]
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        return ["strokelander.svg does not parse: %s" % error]
    if root.tag != "{http://www.w3.org/2000/svg}svg" or root.get("width") != root.get("height"):
        return ["strokelander.svg is not a square SVG picture"]
    return []


def check_directory(folder):
    problems = []
    for maskable, sizes in ((False, make_icons.DEFAULT_SIZES),
                            (True, make_icons.DEFAULT_MASKABLE_SIZES)):
        for size in sizes:
            problems += check_png(folder, size, maskable)
    return problems + check_svg(folder)


def check_reproducible(folder):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        names = make_icons.write_icons(scratch, make_icons.DEFAULT_SIZES,
                                       make_icons.DEFAULT_MASKABLE_SIZES, with_svg=True)
        return [name + " differs from a fresh drawing" for name in names
                if not (folder / name).is_file()
                or not filecmp.cmp(scratch / name, folder / name, shallow=False)]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", type=pathlib.Path, default=make_icons.DEFAULT_OUT)
    parser.add_argument("--reproducible", action="store_true")
    args = parser.parse_args()
    problems = check_directory(args.folder)
    if args.reproducible:
        problems += check_reproducible(args.folder)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
