#!/usr/bin/python3
"""The automatic player on every shape of screen: one line per frame.

    tools/autoplay_frames.py [--runner PATH] [WxH ...]

Plays the whole game with `--headless --autoplay` from a fresh store on each frame (by default the
phones and tablets the game is made for, upright and sideways, a square window, and frames longer
than 22:9 either way), four at a time, and prints for each one whether all the stages were
cleared, or where the player stopped.
A frame counts as cleared when the runner ends well, its trace says the player is done and the
store holds the unlock after the last stage. Exits with 1 when any frame fails.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

# The phones and tablets both ways up and a square window; then sideways phones up to 22:9, and
# frames longer than 22:9 either way, which the game shows in that shape between bars.
FRAMES = ["540x960", "720x1280", "1080x2340", "1080x2640", "768x1024", "800x1280", "1000x1000",
          "960x540", "1280x720", "2340x1080", "1024x768",
          "1920x1080", "2640x1080", "2000x900", "2208x1768",
          "4000x1000", "5000x1000", "8192x1000", "1000x4000"]
UNLOCKED_AFTER_LAST_STAGE = "101"
TIMEOUT_SECONDS = 600
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stored_unlock(store):
    try:
        with open(store, encoding="utf-8") as lines:
            for line in lines:   # "int KEY VALUE"
                words = line.split()
                if len(words) == 3 and words[1] == "Stage_number_unlock":
                    return words[2]
    except OSError:
        pass
    return None


def play(runner, frame):
    with tempfile.TemporaryDirectory(prefix="autoplay-frames-") as work:
        store, trace = os.path.join(work, "store.txt"), os.path.join(work, "trace.txt")
        started = time.monotonic()
        try:
            completed = subprocess.run(
                [runner, "--headless", "--autoplay", "--size", frame, "--store", store,
                 "--trace", trace], capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            return False, f"no end within {TIMEOUT_SECONDS} s"
        seconds = time.monotonic() - started
        with open(trace, encoding="utf-8", errors="replace") as lines:
            done = [line.split(" ", 1)[1].strip() for line in lines if " autoplay done:" in line]
        unlock = stored_unlock(store)
        if completed.returncode == 0 and done and unlock == UNLOCKED_AFTER_LAST_STAGE:
            return True, f"{done[-1][len('autoplay done: '):]} ({seconds:.1f} s)"
        why = completed.stderr.strip().splitlines()[-1:] or [f"exit code {completed.returncode}"]
        return False, f"{why[0]} (unlock saved: {unlock})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", default=os.path.join(ROOT, "build", "release", "host",
                                                         "desktop", "strokelander"))
    parser.add_argument("frames", nargs="*", default=FRAMES)
    arguments = parser.parse_args()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = list(pool.map(lambda frame: play(arguments.runner, frame), arguments.frames))
    for frame, (cleared, what) in zip(arguments.frames, outcomes):
        print(f"{frame:>10}  {'cleared' if cleared else 'FAILED '}  {what}")
    return 0 if all(cleared for cleared, _ in outcomes) else 1


if __name__ == "__main__":
    sys.exit(main())
