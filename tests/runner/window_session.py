#!/usr/bin/python3
"""Plays a short live session in a real window (run under an X server: in_xvfb.py): clicks the
title's start button, drags a finger over the stage select, presses Escape (the back key), then
asks the runner to quit the way a desktop does (SIGTERM reaches SDL as a quit request). Each step
waits for the one before to show, in the trace, the recording or the window, never for a fixed
time. Exits with the runner's exit code.

    window_session.py RUNNER --trace FILE --record FILE [other runner options...]

The frame must be 270 x 480 pixels (--size 270x480): the clicks are at its pixels.
"""

import os
import signal
import subprocess
import sys
import time

from PIL import ImageChops, ImageGrab

PATIENCE_SECONDS = 30
START_BUTTON = (70, 335)        # the left of the title's upper button row
DRAG = ((100, 100), (120, 130))


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, check=True,
                          timeout=PATIENCE_SECONDS).stdout


def wait_for(condition, what):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise SystemExit(f"window_session: {what} never came")


def trace_count(path, event):
    if not os.path.exists(path):
        return 0
    with open(path, encoding="utf-8") as trace:
        return sum(1 for line in trace if line.rstrip("\n").split(" ", 1)[-1] == event)


def recorded(path, command):
    if not os.path.exists(path):
        return False
    with open(path, encoding="utf-8") as recording:
        return any(line.rstrip("\n") == command for line in recording)


def window_box(window):
    geometry = dict(line.split("=", 1) for line in
                    xdotool("getwindowgeometry", "--shell", window).split())
    left, top = int(geometry["X"]), int(geometry["Y"])
    width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
    # The middle of the window: the stage buttons, away from anything that moves on its own.
    return (left + width // 4, top + height // 4, left + 3 * width // 4, top + 3 * height // 4)


def wait_until_still(window, what):
    """Until the middle of the window has not changed for half a second: the fade is over."""
    box, display = window_box(window), os.environ.get("DISPLAY")
    state = {"last": None, "since": time.monotonic()}

    def still():
        image = ImageGrab.grab(bbox=box, xdisplay=display)
        if state["last"] is None or ImageChops.difference(image, state["last"]).getbbox():
            state["last"], state["since"] = image, time.monotonic()
            return False
        return time.monotonic() - state["since"] >= 0.5

    wait_for(still, what)


def main():
    if len(sys.argv) < 2 or "--trace" not in sys.argv or "--record" not in sys.argv:
        print(__doc__, file=sys.stderr)
        return 2
    trace = sys.argv[sys.argv.index("--trace") + 1]
    recording = sys.argv[sys.argv.index("--record") + 1]
    game = subprocess.Popen(sys.argv[1:])
    try:
        # Mapped, so that the first click reaches it; this runner's, should another test's window
        # share the display.
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(game.pid), "--name",
                         "^Strokelander$").split()[0]
        wait_for(lambda: trace_count(trace, "scene TitleLayer") == 1, "the title")
        xdotool("mousemove", "--window", window, *map(str, START_BUTTON), "click", "1")
        wait_for(lambda: trace_count(trace, "scene SelectStageLayer") == 1, "the stage select")
        wait_until_still(window, "the end of the fade to the stage select")
        (x1, y1), (x2, y2) = DRAG
        xdotool("mousemove", "--window", window, str(x1), str(y1), "mousedown", "1",
                "mousemove", "--window", window, str(x2), str(y2), "mouseup", "1")
        xdotool("key", "--window", window, "Escape")
        # The stage select does nothing with the back key: the recording shows it arrived.
        wait_for(lambda: recorded(recording, "key back"), "Escape in the recording")
    except BaseException:
        game.kill()
        game.wait()
        raise
    game.send_signal(signal.SIGTERM)
    return game.wait(timeout=PATIENCE_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
