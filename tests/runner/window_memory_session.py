#!/usr/bin/python3
"""Three runs of a real window (run under an X server of its own, in_xvfb.py, whose config folder
all share): the first is resized to 900 x 600, loses the focus to the root window and gets it
back, and is closed the way a desktop closes it (SIGTERM reaches SDL as a quit request); the
second must open at 900 x 600, and is closed in fullscreen (F11); the third must open fullscreen,
and the file must still hold the windowed size to go back to. Each step waits for the one before
to show in the trace or on the X server, never for a fixed time. Exits 0 when all went so, else
says what did not.

    window_memory_session.py RUNNER SCRATCH_DIR
"""

import os
import pathlib
import signal
import subprocess
import sys

from window_support import (PATIENCE_SECONDS, TAKES_INPUT, game_window, trace_count, wait_for,
                            window_geometry, xdotool)

SIZE = (900, 600)


def traced(trace, event):
    return trace_count(trace, event) > 0


def geometry(window):
    fields = window_geometry(window)
    return fields["WIDTH"], fields["HEIGHT"]


def launch(runner, scratch, name):
    trace = scratch / f"{name}.trace"
    game = subprocess.Popen([runner, "--size", "270x480", "--trace", str(trace),
                             "--store", str(scratch / "store.txt")])
    wait_for(lambda: traced(trace, TAKES_INPUT), f"the {name} run taking input")
    window = game_window(game.pid)
    return game, trace, window


def close(game, name):
    game.send_signal(signal.SIGTERM)
    code = game.wait(timeout=PATIENCE_SECONDS)
    if code != 0:
        raise SystemExit(f"window_memory_session: the {name} run exited with {code}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    runner, scratch = sys.argv[1], pathlib.Path(sys.argv[2])
    game, trace, window = launch(runner, scratch, "first")
    try:
        xdotool("windowsize", window, *map(str, SIZE))
        wait_for(lambda: geometry(window) == SIZE, "the resize")
        root = xdotool("search", "--maxdepth", "0", "--name", "").split()[0]
        xdotool("windowfocus", root)
        wait_for(lambda: traced(trace, "window background"), "the background after the focus left")
        xdotool("windowfocus", window)
        wait_for(lambda: traced(trace, "window foreground"), "the foreground with the focus back")
        close(game, "first")
    except BaseException:
        game.kill()
        game.wait()
        raise
    saved = pathlib.Path(os.environ["XDG_CONFIG_HOME"]) / "strokelander" / "window.txt"
    if "size 900 600" not in saved.read_text(encoding="utf-8"):
        raise SystemExit(f"window_memory_session: {saved} holds {saved.read_text()!r}")
    game, trace, window = launch(runner, scratch, "second")
    try:
        opened = geometry(window)
        if opened != SIZE:
            raise SystemExit(f"window_memory_session: the second run opened at {opened}, not {SIZE}")
        screen = tuple(map(int, xdotool("getdisplaygeometry").split()))
        xdotool("key", "--window", window, "F11")
        wait_for(lambda: geometry(window) == screen, "fullscreen")
        close(game, "second")
    except BaseException:
        game.kill()
        game.wait()
        raise
    game, trace, window = launch(runner, scratch, "third")
    try:
        opened = geometry(window)
        close(game, "third")
    except BaseException:
        game.kill()
        game.wait()
        raise
    kept = saved.read_text(encoding="utf-8")
    if opened != screen or "size 900 600" not in kept or "fullscreen true" not in kept:
        raise SystemExit(f"window_memory_session: the third run opened at {opened} (the screen is "
                         f"{screen}), with {kept!r} kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
