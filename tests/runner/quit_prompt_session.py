#!/usr/bin/python3
"""Plays the quit prompt in a real window (run under an X server of its own, in_xvfb.py, with no
window manager and no zenity): clicks start and the stage select's back button, then presses
Escape on the title, takes a picture of the window while the prompt is up, closes the prompt with
Escape, opens it again and closes it with its Cancel button, opens it once more and quits with
Enter. Each step waits for the one before to show in the trace. Checks that the game kept stepping
its frames while the prompt was up (the trace's clock went on) and that the runner quit with 0.

    quit_prompt_session.py RUNNER PICTURE.png --trace FILE [other runner options...]

The frame must be 270 x 480 pixels (--size 270x480): the clicks are at its pixels.
"""

import os
import subprocess
import sys
import time

from PIL import ImageGrab

from window_support import (PATIENCE_SECONDS, TAKES_INPUT, game_window, trace_events,
                            window_geometry, xdotool)
from window_support import wait_for as wait_until

START_BUTTON = (70, 335)       # the title's start button
SELECT_BACK = (135, 376)       # the stage select's back-to-title button
CANCEL = (84, 297)             # the quit prompt's left button
SHOWN = 'overlay show quit-prompt "Quit Strokelander?" "Your progress is kept."'
UP_FOR_SECONDS = 1.0


def wait_for(trace, event, count):
    """Waits until the event is in the trace `count` times; returns the time of the last."""
    def times():
        return [at for at, seen in trace_events(trace) if seen == event]
    wait_until(lambda: len(times()) >= count, f"{event!r} (#{count})")
    return times()[count - 1]


def window_picture(window):
    geometry = window_geometry(window)
    left, top = geometry["X"], geometry["Y"]
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).crop(
        (left, top, left + geometry["WIDTH"], top + geometry["HEIGHT"]))


def kept_stepping(trace, shown_at, closing, count):
    closed_at = wait_for(trace, closing, count)
    if closed_at - shown_at < UP_FOR_SECONDS / 2:
        raise SystemExit(f"quit_prompt_session: the game's clock went from {shown_at} to "
                         f"{closed_at} while the prompt was up for {UP_FOR_SECONDS} s")


def main():
    if len(sys.argv) < 3 or "--trace" not in sys.argv:
        print(__doc__, file=sys.stderr)
        return 2
    picture = sys.argv[2]
    runner = [sys.argv[1], *sys.argv[3:]]
    trace = runner[runner.index("--trace") + 1]
    game = subprocess.Popen(runner)
    try:
        wait_for(trace, TAKES_INPUT, 1)
        window = game_window(game.pid)

        def click(place):
            xdotool("mousemove", "--window", window, *map(str, place), "click", "1")

        def key(name):
            xdotool("key", "--window", window, name)

        click(START_BUTTON)
        wait_for(trace, "scene SelectStageLayer", 1)
        wait_for(trace, TAKES_INPUT, 2)
        click(SELECT_BACK)
        wait_for(trace, "scene TitleLayer", 2)
        wait_for(trace, TAKES_INPUT, 3)

        key("Escape")
        shown_at = wait_for(trace, SHOWN, 1)
        time.sleep(UP_FOR_SECONDS)
        window_picture(window).save(picture)
        key("Escape")
        kept_stepping(trace, shown_at, "overlay dismiss quit-prompt", 1)

        key("Escape")
        shown_at = wait_for(trace, SHOWN, 2)
        time.sleep(UP_FOR_SECONDS)
        click(CANCEL)
        kept_stepping(trace, shown_at, "overlay dismiss quit-prompt", 2)

        key("Escape")
        shown_at = wait_for(trace, SHOWN, 3)
        time.sleep(UP_FOR_SECONDS)
        key("Return")
        kept_stepping(trace, shown_at, "overlay accept quit-prompt", 1)
        return game.wait(timeout=PATIENCE_SECONDS)
    except BaseException:
        game.kill()
        game.wait()
        raise


if __name__ == "__main__":
    sys.exit(main())
