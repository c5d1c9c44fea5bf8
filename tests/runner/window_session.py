#!/usr/bin/python3
"""Plays a short live session in a real window (run under an X server: in_xvfb.py): clicks the
title's start button, drags a finger over the stage select, presses Escape (the back key), then
asks the runner to quit the way a desktop does (SIGTERM reaches SDL as a quit request). Each step
waits for the one before to show in the trace or the recording, never for a fixed time. Exits with
the runner's exit code. With --properties, what xprop says of the window's icon and size hints
goes to that file once the window takes input (without a window manager they are still there).

    window_session.py [--properties FILE] RUNNER --trace FILE --record FILE [other runner options...]

The frame must be 270 x 480 pixels (--size 270x480): the clicks are at its pixels.
"""

import os
import signal
import subprocess
import sys

from window_support import (PATIENCE_SECONDS, TAKES_INPUT, game_window, trace_count, wait_for,
                            xdotool)

START_BUTTON = (70, 335)        # the left of the title's upper button row
DRAG = ((100, 100), (120, 130))


def recorded(path, command):
    if not os.path.exists(path):
        return False
    with open(path, encoding="utf-8") as recording:
        return any(line.rstrip("\n") == command for line in recording)


def main():
    arguments = sys.argv[1:]
    properties = None
    if arguments[:1] == ["--properties"] and len(arguments) >= 2:
        properties, arguments = arguments[1], arguments[2:]
    if not arguments or "--trace" not in arguments or "--record" not in arguments:
        print(__doc__, file=sys.stderr)
        return 2
    trace = arguments[arguments.index("--trace") + 1]
    recording = arguments[arguments.index("--record") + 1]
    game = subprocess.Popen(arguments)
    try:
        # A click before the runner's line would be lost: the title's first frame is not up yet,
        # or the window's focus is too fresh.
        wait_for(lambda: trace_count(trace, TAKES_INPUT) == 1, "the title taking input")
        window = game_window(game.pid)
        if properties:
            with open(properties, "w", encoding="utf-8") as told:
                subprocess.run(["xprop", "-id", window, "_NET_WM_ICON", "WM_NORMAL_HINTS"],
                               stdout=told, check=True, timeout=PATIENCE_SECONDS)
        xdotool("mousemove", "--window", window, *map(str, START_BUTTON), "click", "1")
        wait_for(lambda: trace_count(trace, "scene SelectStageLayer") == 1, "the stage select")
        wait_for(lambda: trace_count(trace, TAKES_INPUT) == 2,
                 "the end of the fade to the stage select")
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
