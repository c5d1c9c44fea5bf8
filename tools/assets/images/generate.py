#!/usr/bin/python3
"""Draws every sprite sheet of Strokelander into resources/images (or --out DIR).

Deterministic: the same sources, font and Pillow give byte-identical files on every run.
"""
import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check  # noqa: E402
import sheet_ending  # noqa: E402
import sheet_effects  # noqa: E402
import sheet_help  # noqa: E402
import sheet_main  # noqa: E402
import sheet_select  # noqa: E402
import sheet_sideways  # noqa: E402
import sheet_title  # noqa: E402
from manifest import SHEETS  # noqa: E402
from packing import write_sheet  # noqa: E402
from style import PIXELS_PER_POINT  # noqa: E402

PAINTERS = {}
for module in (sheet_main, sheet_help, sheet_title, sheet_select, sheet_ending, sheet_effects,
               sheet_sideways):
    PAINTERS.update(module.PAINTERS)

DEFAULT_OUT = HERE.parents[2] / "resources" / "images"


def paint(name, size):
    picture = PAINTERS[name]().finish()
    expected = (size[0] * PIXELS_PER_POINT, size[1] * PIXELS_PER_POINT)
    if picture.size != expected:
        raise SystemExit("%s: drawn %s px, expected %s px" % (name, picture.size, expected))
    return picture


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT,
                        help="folder the sheets are written to (default: resources/images)")
    parser.add_argument("--sheet", action="append", choices=sorted(SHEETS),
                        help="draw only this sheet (repeatable)")
    parser.add_argument("--quiet", action="store_true", help="print only problems")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for sheet_name in args.sheet or SHEETS:
        frames = [(name, paint(name, size)) for name, size in SHEETS[sheet_name].items()]
        write_sheet(args.out, sheet_name, frames)
        if not args.quiet:
            print("wrote %s (%d frames)" % (sheet_name, len(frames)))
    if not args.sheet:
        problems = check.check_directory(args.out)
        for problem in problems:
            print("check: " + problem, file=sys.stderr)
        return 1 if problems else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
