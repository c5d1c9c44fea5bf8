#!/usr/bin/python3
"""Opens stage 1 headless on sideways frames and checks that the heads-up column reaches the
picture's right edge: in every row, the picture's last pixel column is the column's colour (that of
the column a few pixels in), and on a frame longer than 22:9 the bar beyond it stays black.

usage: check_column_edge.py RUNNER
"""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

# The frame, and the picture's right edge in it (a frame longer than 22:9 is shown between bars).
FRAMES = [("960x540", 960), ("1280x720", 1280), ("1920x1080", 1920), ("2340x1080", 2340),
          ("2640x1080", 2640), ("1024x768", 1024), ("2208x1768", 2208), ("4000x1000", 3222)]
INSET = 4   # pixels: well inside the column's flat part at every frame
BAR = (0, 0, 0)


def check_frame(runner, frame, right, work):
    script = Path(work) / "look.script"
    script.write_text("wait 1\nscreenshot look\nquit\n")
    result = subprocess.run(
        [runner, "--headless", "--stage", "1", "--size", frame, "--script", str(script),
         "--screenshots", work, "--store", str(Path(work) / "store.txt")],
        capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        return [f"{frame}: the runner ended with {result.returncode}:\n{result.stderr}"]
    picture = Image.open(Path(work) / "look.png").convert("RGB")
    problems = []
    uncovered = [y for y in range(picture.height)
                 if picture.getpixel((right - 1, y)) != picture.getpixel((right - 1 - INSET, y))]
    if uncovered:
        y = uncovered[0]
        problems.append(f"{frame}: {len(uncovered)} rows of the last column x={right - 1} are not "
                        f"the column's colour, the first y={y}: {picture.getpixel((right - 1, y))}, "
                        f"the column {picture.getpixel((right - 1 - INSET, y))}")
    if right < picture.width:
        lit = [y for y in range(picture.height) if picture.getpixel((right, y)) != BAR]
        if lit:
            problems.append(f"{frame}: the column runs into the bar at x={right} in {len(lit)} rows")
    print(f"{frame}: {'ok' if not problems else 'FAILED'}")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = []
    for frame, right in FRAMES:
        with tempfile.TemporaryDirectory(prefix="strokelander-column-") as work:
            problems += check_frame(argv[1], frame, right, work)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
