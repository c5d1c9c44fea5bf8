#!/usr/bin/python3
"""Plays the stage-1 screenshot script headless and checks what the pictures show: the untraced
figure in orange and the traced segment in blue mid-stroke, the veil of the pause overlay, and a
result screen that no longer shows the board's figure. The picture before the first tap is only
taken, for people to look at.

usage: check_screens.py RUNNER SCRIPT [KEEP_DIR]
The screenshots are left in KEEP_DIR when it is given, for people to look at.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

UNTRACED = (192, 113, 2)
TRACED = (26, 152, 238)


def count_near(image, colour, tolerance=24):
    total = 0
    for pixel in image.getdata():
        if all(abs(pixel[i] - colour[i]) <= tolerance for i in range(3)):
            total += 1
    return total


def mean_brightness(image):
    grey = image.convert("L")
    data = list(grey.getdata())
    return sum(data) / len(data)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    runner, script = argv[1], argv[2]
    shots = Path(argv[3]) if len(argv) > 3 else Path(tempfile.mkdtemp(prefix="strokelander-shots-"))
    shots.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="strokelander-screens-") as work:
        result = subprocess.run(
            [runner, "--headless", "--stage", "1", "--script", script, "--screenshots", str(shots),
             "--store", str(Path(work) / "store.txt")],
            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        print(f"the runner ended with {result.returncode}:\n{result.stderr}")
        return 1
    pictures = {name: Image.open(shots / f"{name}.png").convert("RGB")
                for name in ("before_tap", "mid_stroke", "paused", "result")}
    problems = []
    mid = pictures["mid_stroke"]
    if count_near(mid, UNTRACED) < 200:
        problems.append("mid-stroke: the untraced figure is not drawn in orange")
    if count_near(mid, TRACED) < 200:
        problems.append("mid-stroke: the traced segment is not drawn in blue")
    if mean_brightness(pictures["paused"]) >= mean_brightness(mid) - 20:
        problems.append("paused: no dark veil over the board")
    if count_near(pictures["result"], UNTRACED) >= count_near(mid, UNTRACED):
        problems.append("result: the board's figure is still on the screen")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"screenshots as expected ({shots})")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
