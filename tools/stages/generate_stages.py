#!/usr/bin/python3
"""Builds Strokelander's 100 stage files from the figures in stagegen/, after the stage tool has
checked them.

    tools/stages/generate_stages.py                 put the figures in order, check, write
    tools/stages/generate_stages.py --check         the same, writing nothing
    tools/stages/generate_stages.py --sheet F.png   also draw every stage on one contact sheet

Every rule a stage and the set must meet is the stage tool's (./stages, tools/stages/StageRules.h
and StageSetRules.h); so is the difficulty measure. The generator lays each figure out in the area
the tool reports, asks the tool how hard each figure is, numbers the figures from the easiest to
the hardest, and writes nothing unless the tool passes the numbered set. The output is the same on
every run.
"""

import argparse
import dataclasses
import glob
import os
import shutil
import sys
import tempfile

from stagegen import layout, stage_tool
from stagegen.catalogue import FIGURES
from stagegen.tmx_writer import stage_file_name, stage_tmx

DEFAULT_OUTPUT = os.path.join(stage_tool.REPO, "resources", "data", "maps")


def write_stages(stages, folder):
    for stage in stages:
        with open(os.path.join(folder, stage_file_name(stage.number)), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(stage_tmx(stage))


def in_order_of_difficulty(stages):
    """The stages numbered from the easiest to the hardest; equally hard ones by their number of
    segments, then in catalogue order."""
    with tempfile.TemporaryDirectory(prefix="stagegen-") as folder:
        write_stages([dataclasses.replace(s, number=k + 1) for k, s in enumerate(stages)], folder)
        chance = stage_tool.difficulties(folder)
    order = sorted(range(len(stages)), key=lambda k: (chance[k + 1], len(stages[k].segments), k))
    return [dataclasses.replace(stages[k], number=n + 1) for n, k in enumerate(order)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check only, write nothing")
    parser.add_argument("--sheet", help="draw a contact sheet of every stage to this PNG file")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="folder for the TMX files")
    args = parser.parse_args()

    area, sideways_box = stage_tool.usable_area()
    stages = in_order_of_difficulty([layout.place(figure, area, sideways_box) for figure in FIGURES])
    if args.sheet:
        from stagegen.contact_sheet import draw_contact_sheet
        draw_contact_sheet(stages, area, sideways_box, args.sheet)
        print(f"contact sheet: {args.sheet}")

    with tempfile.TemporaryDirectory(prefix="stagegen-") as folder:
        write_stages(stages, folder)
        if not stage_tool.check(folder):
            print("no stage file written", file=sys.stderr)
            return 1
        if args.check:
            return 0
        os.makedirs(args.output, exist_ok=True)
        for old in glob.glob(os.path.join(args.output, "map_stage*.tmx")):
            os.remove(old)
        for stage in stages:
            name = stage_file_name(stage.number)
            shutil.copyfile(os.path.join(folder, name), os.path.join(args.output, name))
    print(f"wrote {len(stages)} stage files to {os.path.relpath(args.output, stage_tool.REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
