#!/usr/bin/python3
"""Builds Strokelander's 100 stage files from the figures in stagegen/, after checking them.

    tools/stages/generate_stages.py                 check every stage and write the TMX files
    tools/stages/generate_stages.py --check         check only, write nothing
    tools/stages/generate_stages.py --sheet F.png   also draw every figure on one contact sheet
    tools/stages/generate_stages.py --only 12 40    check (never write) just these stages

Nothing is written unless every stage and the set as a whole pass; each fault is printed.
The output is the same on every run.
"""

import argparse
import os
import sys

from stagegen import layout, rules, series
from stagegen.catalogue import FIGURES
from stagegen.tmx_writer import stage_file_name, stage_tmx

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUTPUT = os.path.join(REPO, "resources", "data", "maps")


def build_stages():
    return [layout.place(figure, number) for number, figure in enumerate(FIGURES, start=1)]


def print_table(stages, faults_by_stage):
    print(f"{'stage':>5}  {'points':>6}  {'segments':>8}  {'odd':>3}  figure")
    for stage in stages:
        verdict = "" if not faults_by_stage[stage.number] else "  FAILS"
        print(f"{stage.number:>5}  {len(stage.points):>6}  {len(stage.segments):>8}  "
              f"{len(stage.odd_points()):>3}  {stage.title}{verdict}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check only, write nothing")
    parser.add_argument("--sheet", help="draw a contact sheet of every stage to this PNG file")
    parser.add_argument("--only", type=int, nargs="+", help="check only these stage numbers")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="folder for the TMX files")
    args = parser.parse_args()

    stages = build_stages()
    chosen = [s for s in stages if not args.only or s.number in args.only]
    faults_by_stage = {s.number: rules.stage_faults(s) for s in chosen}
    print_table(chosen, faults_by_stage)

    failed = False
    for stage in chosen:
        for fault in faults_by_stage[stage.number]:
            print(f"stage {stage.number} ({stage.title}): {fault}", file=sys.stderr)
            failed = True
    if not args.only:
        for fault in series.difficulty_faults(stages) + series.repetition_faults(stages):
            print(f"stage set: {fault}", file=sys.stderr)
            failed = True

    if args.sheet:
        from stagegen.contact_sheet import draw_contact_sheet
        draw_contact_sheet(chosen, args.sheet)
        print(f"contact sheet: {args.sheet}")

    if failed:
        print("no stage file written", file=sys.stderr)
        return 1
    if args.check or args.only:
        return 0
    os.makedirs(args.output, exist_ok=True)
    for stage in stages:
        with open(os.path.join(args.output, stage_file_name(stage.number)), "w",
                  encoding="utf-8", newline="\n") as f:
            f.write(stage_tmx(stage))
    print(f"wrote {len(stages)} stage files to {os.path.relpath(args.output, REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
