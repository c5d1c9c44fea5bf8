#!/usr/bin/python3
"""The tour's pictures as the plain draw path makes them, kept in tests/data/tour/.

The renderer's fast paths (opaque geometry unblended, textures prepared at the output's scale,
unchanging content drawn once and reused, batches) must not change what a player sees. These
references come from the runner with STROKELANDER_PLAIN_DRAWING=1, which turns every fast path off,
so they show what the scene asks for, drawn one call at a time. When a change to the game alters a
picture on purpose, make the references again from the plain path and commit them with the change:

    tests/e2e/tour_references.py build/release/host/desktop/strokelander

(it runs the tour with the plain path into a temporary folder and writes the kept subset here).
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

REFERENCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "tour")
PLAIN_DRAWING = "STROKELANDER_PLAIN_DRAWING"

# Every portrait screen; four landscape ones keep the test data small while still covering the
# sideways title, stage select, board and result animation.
KEPT = [f"portrait_{screen}" for screen in (
    "01_title_first_run", "02_help", "03_select_page_1", "04_game_tap_to_start",
    "05_game_mid_stroke", "06_game_paused", "07_result_stage_1", "08_title_best_score",
    "09_select_page_5", "10_result_stage_100", "11_quit_prompt", "12_leaderboard", "13_no_browser",
    "14_store_repaired")] + [
    f"landscape_{screen}" for screen in ("01_title_first_run", "03_select_page_1",
                                         "05_game_mid_stroke", "10_result_stage_100")]

# The fast paths give the plain path's pixels exactly today; the tolerance leaves room for a
# rounding step here and there (a backend that samples a scaled copy a little differently), while
# anything a person would notice (a missing sprite or glyph, a wrong colour, a shifted line) moves
# more pixels by far more.
CHANNEL_TOLERANCE = 8
MAX_SHARE_BEYOND_TOLERANCE = 0.0002
MAX_MEAN_DIFFERENCE = 0.25


def compare(image, reference):
    """None when image matches reference within the tolerance, else what differs."""
    if image.size != reference.size:
        return f"size {image.size}, the reference is {reference.size}"
    difference = ImageChops.difference(image.convert("RGB"), reference.convert("RGB"))
    histogram = difference.convert("L").histogram()   # L: the channels' weighted mean
    channels = difference.split()
    beyond = 0
    for channel in channels:
        counts = channel.histogram()
        beyond = max(beyond, sum(counts[CHANNEL_TOLERANCE + 1:]))
    pixels = image.size[0] * image.size[1]
    mean = sum(value * count for value, count in enumerate(histogram)) / pixels
    if beyond / pixels > MAX_SHARE_BEYOND_TOLERANCE or mean > MAX_MEAN_DIFFERENCE:
        return (f"{beyond / pixels:.3%} of the pixels differ by more than {CHANNEL_TOLERANCE} in a "
                f"channel (at most {MAX_SHARE_BEYOND_TOLERANCE:.2%}), mean difference {mean:.2f} "
                f"(at most {MAX_MEAN_DIFFERENCE}), in the box {difference.getbbox()}")
    return None


def regenerate(runner):
    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ, **{PLAIN_DRAWING: "1"})
        subprocess.run([runner, "--headless", "--tour", folder], check=True, env=environment,
                       stdout=subprocess.DEVNULL)
        os.makedirs(REFERENCE_DIR, exist_ok=True)
        for name in KEPT:
            target = os.path.join(REFERENCE_DIR, f"{name}.png")
            Image.open(os.path.join(folder, f"{name}.png")).convert("RGB").save(target,
                                                                                optimize=True)
            print(os.path.relpath(target))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    regenerate(sys.argv[1])
