"""What the window sessions share (window_session.py, quit_prompt_session.py,
window_memory_session.py): xdotool, waiting for a condition rather than for a fixed time, and the
runner's trace read as (time, event) pairs."""

import os
import subprocess
import sys
import time

PATIENCE_SECONDS = 30
TAKES_INPUT = "window takes input"   # the runner's line: from here on a click reaches the game


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, check=True,
                          timeout=PATIENCE_SECONDS).stdout


def game_window(pid):
    """The runner's visible window, to look up only once the runner takes input: SDL may have
    replaced the first window it showed with one for its renderer. Found by the runner's pid,
    should another test's window share the display."""
    return xdotool("search", "--onlyvisible", "--pid", str(pid), "--name",
                   "^Strokelander$").split()[0]


def window_geometry(window):
    """The window's place and size on the X server: X, Y, WIDTH and HEIGHT."""
    return {key: int(value) for key, value in
            (line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())}


def wait_for(condition, what):
    """Polls `condition` until it holds; a session that waits longer than its patience says what
    never came and stops."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise SystemExit(f"{os.path.basename(sys.argv[0])}: {what} never came")


def trace_events(path):
    """The trace as (time, event) pairs; none while the file is not there."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as trace:
        pairs = [line.rstrip("\n").split(" ", 1) for line in trace]
    return [(float(pair[0]), pair[1]) for pair in pairs if len(pair) == 2]


def trace_count(path, event):
    return sum(1 for _, seen in trace_events(path) if seen == event)
