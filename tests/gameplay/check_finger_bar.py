#!/usr/bin/python3
"""Plays the last stage headless, and the first, whose check mark has the longest segments of the
set, and checks that the finger bar reaches the finger on the stage's longest segment: the stroke
comes to one end of that segment along it, the finger goes 90% of the way back toward the other
end (the segment is traced, so nothing is picked there), and the bar's pixels must run from the
stroke's end to within 10 points of the finger.

usage: check_finger_bar.py RUNNER MAPS_DIR WxH [WxH ...]
"""
import math
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

STAGES = (100, 1)
REACH = 0.9
TOLERANCE_POINTS = 10
MARKER_RADIUS = 8
MARKER = re.compile(r"dump +engine::Sprite tag=16 z=16 position=\(([-\d.]+),([-\d.]+)\)")
WINDOW = re.compile(r"log AppDelegate windowSize ([\d.]+) x ([\d.]+)")


def segments_of(tmx_file):
    """(i, j) point indexes (names from 1), each segment once."""
    pairs = set()
    for obj in ElementTree.parse(tmx_file).getroot().iter("object"):
        number = int(obj.get("name"))
        for prop in obj.iter("property"):
            if prop.get("name").startswith("angle"):
                other = int(prop.get("value").split(",")[0])
                pairs.add((min(number, other) - 1, max(number, other) - 1))
    return sorted(pairs)


def run(runner, stage, frame, script_text, work, name):
    script = Path(work) / f"{name}.script"
    script.write_text(script_text)
    trace = Path(work) / f"{name}.trace"
    result = subprocess.run(
        [runner, "--headless", "--stage", str(stage), "--size", frame, "--script", str(script),
         "--trace", str(trace), "--screenshots", str(work), "--store",
         str(Path(work) / f"{name}.store")], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise SystemExit(f"{frame}: the runner ended with {result.returncode}:\n{result.stderr}")
    return trace.read_text()


def bar_reach(before, after, start, finger, window, pixels_per_point):
    """How far from the start, in points, the bar's pixels run without a gap toward the finger.
    The run is looked for beyond the point marker, which is drawn over the bar's start."""
    length = math.dist(start, finger)
    reach = 0.0
    step = 0.5
    gap = 0.0
    t = MARKER_RADIUS + 2
    while t <= length + 20:
        x = start[0] + (finger[0] - start[0]) * t / length
        y = start[1] + (finger[1] - start[1]) * t / length
        px = round(x * pixels_per_point)
        py = round((window[1] - y) * pixels_per_point)
        if 0 <= px < after.width and 0 <= py < after.height:
            a, b = after.getpixel((px, py)), before.getpixel((px, py))
            if sum(abs(a[k] - b[k]) for k in range(3)) > 30:
                reach = t
                gap = 0.0
            else:
                gap += step
                if gap > 2:   # a run of untouched pixels: the bar has ended
                    break
        t += step
    return reach


def check_frame(runner, stage, tmx_file, frame, work):
    trace = run(runner, stage, frame, "wait 0.5\ndump\nquit\n", work, "layout")
    window = tuple(float(v) for v in WINDOW.search(trace).groups())
    points = [(float(x), float(y)) for x, y in MARKER.findall(trace)]
    i, j = max(segments_of(tmx_file), key=lambda s: math.dist(points[s[0]], points[s[1]]))
    a, b = points[i], points[j]
    finger = (a[0] + (b[0] - a[0]) * REACH, a[1] + (b[1] - a[1]) * REACH)
    # From b to a the segment is traced; then the finger goes back toward b.
    script = (f"wait 0.5\ntap {window[0] / 2} 10\nwait 0.2\ndown {b[0]} {b[1]}\n"
              f"move {a[0]} {a[1]}\nwait 0.1\nscreenshot before\n"
              f"move {finger[0]} {finger[1]}\nwait 0.1\nscreenshot after\nquit\n")
    run(runner, stage, frame, script, work, "play")
    before = Image.open(Path(work) / "before.png").convert("RGB")
    after = Image.open(Path(work) / "after.png").convert("RGB")
    pixels_per_point = after.width / window[0]
    reach = bar_reach(before, after, a, finger, window, pixels_per_point)
    wanted = math.dist(a, finger)
    print(f"stage {stage} at {frame}: segment {i + 1}-{j + 1}, finger {wanted:.0f} points from "
          f"the stroke's end, "
          f"bar drawn to {reach:.0f}")
    if reach < wanted - TOLERANCE_POINTS:
        return [f"stage {stage} at {frame}: the bar stops {wanted - reach:.0f} points short of "
                f"the finger"]
    return []


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    runner, maps = argv[1], Path(argv[2])
    problems = []
    for stage in STAGES:
        for frame in argv[3:]:
            with tempfile.TemporaryDirectory(prefix="strokelander-bar-") as work:
                problems += check_frame(runner, stage, maps / f"map_stage{stage}.tmx", frame,
                                        work)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
