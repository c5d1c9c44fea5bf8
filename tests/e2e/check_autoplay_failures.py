#!/usr/bin/python3
"""The automatic player stops with a clear message when a stage does not play as it should.

    check_autoplay_failures.py RUNNER RESOURCES WORK_DIR

Each case plays from a copy of RESOURCES (linked, not copied) whose stage 2 is replaced by a
broken figure; stage 1 is the real one. The runner must exit 1 and say, on standard error and in
the trace, at which stage and what went wrong.
"""

import os
import sys

from e2e_support import Checks, fresh_folder, read_trace, run_runner

TIMEOUT_SECONDS = 300
# The visible height of the default 540 x 960 frame: the board stretches the map's 640 design
# points over it.
VISIBLE_HEIGHT = 569

# Figures in board design points (x, y up) and their segments, by point number.
CASES = [
    {
        "what": "a point beside the segment being traced catches the finger",
        # The solver starts at point 1 and takes 1-2 first; point 3 stands 13 points off that
        # segment, and the board takes it on the way.
        "points": [(50, 267), (270, 267), (160, 280)],
        "segments": [(1, 2), (2, 3), (3, 1)],
        "message": "autoplay failed at stage 2: dragging the finger along 1-2 traced 1-3 instead",
    },
    {
        "what": "a figure with four points of odd degree",
        "points": [(60, 60), (260, 60), (60, 300), (260, 300)],
        "segments": [(1, 2), (1, 3), (1, 4), (2, 3), (2, 4), (3, 4)],
        "message": "autoplay failed at stage 2: the solver finds no stroke that clears stage 2",
    },
]


def stage_tmx(points, segments):
    """A stage file the way the game reads it: map pixels, y from the top of a 1280 pixel map."""
    neighbours = {number: [] for number in range(1, len(points) + 1)}
    for a, b in segments:
        neighbours[a].append(b)
        neighbours[b].append(a)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="1.10" orientation="orthogonal" width="20" height="40" '
             'tilewidth="32" tileheight="32">', ' <objectgroup name="points">']
    for number, (x, y) in enumerate(points, start=1):
        reader_y = y * 640 / VISIBLE_HEIGHT
        lines.append(f'  <object id="{number}" name="{number}" x="{x * 2:g}" '
                     f'y="{1280 - reader_y * 2:g}">')
        lines.append('   <properties>')
        lines.append(f'    <property name="number_angle" value="{len(neighbours[number])}"/>')
        for entry, other in enumerate(neighbours[number], start=1):
            lines.append(f'    <property name="angle{entry}" value="{other},1"/>')
        lines.append('   </properties>')
        lines.append('   <point/>')
        lines.append('  </object>')
    lines += [' </objectgroup>', '</map>', '']
    return "\n".join(lines)


def resources_with_broken_stage(resources, folder, case):
    """A resource root that links everything of RESOURCES but stage 2, which is the case's."""
    fresh_folder(folder)
    for name in os.listdir(resources):
        if name != "data":
            os.symlink(os.path.join(resources, name), os.path.join(folder, name))
    maps = os.path.join(resources, "data", "maps")
    own_maps = os.path.join(folder, "data", "maps")
    os.makedirs(own_maps)
    for name in os.listdir(maps):
        os.symlink(os.path.join(maps, name), os.path.join(own_maps, name))
    broken = os.path.join(own_maps, "map_stage2.tmx")
    if os.path.lexists(broken):
        os.unlink(broken)
    with open(broken, "w", encoding="utf-8") as stage:
        stage.write(stage_tmx(case["points"], case["segments"]))
    return folder


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    runner, resources, work = sys.argv[1], sys.argv[2], sys.argv[3]
    checks = Checks("autoplay failures")
    for number, case in enumerate(CASES, start=1):
        folder = os.path.join(work, "autoplay_failures", f"case{number}")
        root = resources_with_broken_stage(resources, os.path.join(folder, "resources"), case)
        trace = os.path.join(folder, "trace.txt")
        completed, _ = run_runner(
            runner, ["--headless", "--autoplay", "--resources", root, "--trace", trace,
                     "--store", os.path.join(folder, "store.txt")], TIMEOUT_SECONDS)
        what = case["what"]
        checks.equal(completed.returncode, 1, f"{what}: the exit code")
        checks.expect(case["message"] in completed.stderr,
                      f"{what}: standard error does not say {case['message']!r}: "
                      f"{completed.stderr.strip()!r}")
        texts = [text for _, text in read_trace(trace)]
        checks.expect(any(text.startswith(case["message"]) for text in texts),
                      f"{what}: the trace does not end with the failure")
        checks.expect(texts.count("scene ClearLayer") == 1,
                      f"{what}: stage 1 was not cleared before stage 2 failed")
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
