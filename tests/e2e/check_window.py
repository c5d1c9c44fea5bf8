#!/usr/bin/python3
"""The game in a real window, played with a real mouse, under an X server of its own (Xvfb) with a
laptop's 1366 x 768 screen and no window manager.

    check_window.py RUNNER AUTOPLAY_TRACE WORK_DIR [--resources DIR]

Starts RUNNER at its default 540 x 960 frame and checks that the window opens at the largest size
of that shape the screen holds (432 x 768). Resizes the window to a wide 800 x 600 (as a window
manager would, with xdotool) and checks that the next picture shows the whole game scaled into it
with bars on both sides. Then plays through the scaled picture: clicks the title's start button and
checks that the window shows the stage select where the title was; clicks stage 1, clicks the
tap-to-start prompt and drags the mouse along stage 1's stroke, button held; once the game turns to
the result screen, F11 must make the window the size of the screen with the picture scaled to its
height, and Alt+Enter must bring the window back to its size before; then it closes the window the
way a desktop's close button does. The runner must exit 0 and
its store on disk must hold the unlock of stage 2.

Where to click comes from the automatic player's trace of the same frame size (AUTOPLAY_TRACE): its
"player tap X Y WHAT" and "player stroke ..." lines give the design points of what it touched, which
become window pixels here through the window's fit (the frame scaled uniformly and centred).
"""

import ctypes
import math
import os
import re
import subprocess
import sys
import time

from PIL import ImageChops, ImageGrab, ImageStat

from e2e_support import Checks, fresh_folder, read_store, read_trace

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "runner"))
from in_xvfb import XServer  # noqa: E402 (found through the path just set)

FRAME = (540, 960)
SCREEN = (1366, 768)
OPENING_WINDOW = (432, 768)    # the largest 9:16 window that a 768-pixel-high screen holds
RESIZED_WINDOW = (800, 600)
DESIGN_WIDTH = 320
SCALE = FRAME[0] / DESIGN_WIDTH
DESIGN_HEIGHT = math.ceil(FRAME[1] / SCALE)
BAR_COLOUR = (0, 0, 0)
FINGER_STEP = 4          # design points between two mouse moves of a drag
PATIENCE_SECONDS = 30    # for anything to appear, even in a sanitizer build
TAKES_INPUT = "window takes input"   # the runner's line: from here on a click reaches the game

TAP = re.compile(r"^player tap (\S+) (\S+) (.+)$")
STROKE_POINT = re.compile(r" (\d+) \(([^,]+),([^)]+)\)")


def first_touches(trace_path):
    """The design points of the player's first start, stage 1 and prompt taps, and its first stroke."""
    taps, stroke = {}, None
    for _, text in read_trace(trace_path):
        found = TAP.match(text)
        if found and found.group(3) not in taps:
            taps[found.group(3)] = (float(found.group(1)), float(found.group(2)))
        if stroke is None and text.startswith("player stroke "):
            stroke = [(float(x), float(y)) for _, x, y in STROKE_POINT.findall(text)]
    wanted = ["the start button", "the button of stage 1", "the tap-to-start prompt"]
    missing = [name for name in wanted if name not in taps]
    if missing or not stroke:
        raise SystemExit(f"window: the autoplay trace lacks {missing or 'a stroke'}")
    return [taps[name] for name in wanted], stroke


class Fit:
    """The frame scaled uniformly into a window and centred, as the runner draws it."""

    def __init__(self, window_size):
        self.scale = min(window_size[0] / FRAME[0], window_size[1] / FRAME[1])
        self.width = min(window_size[0], round(FRAME[0] * self.scale))
        self.height = min(window_size[1], round(FRAME[1] * self.scale))
        self.left = (window_size[0] - self.width) // 2
        self.top = (window_size[1] - self.height) // 2

    def to_window(self, point):
        x, y = point
        return (round(self.left + x * SCALE * self.scale),
                round(self.top + (DESIGN_HEIGHT - y) * SCALE * self.scale))


def xdotool(display, *arguments):
    return subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True, timeout=PATIENCE_SECONDS,
                          check=True).stdout


def ask_window_to_close(display, window):
    """What a window manager sends when the close button is clicked: WM_DELETE_WINDOW."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("padding", ctypes.c_long * 24)]

    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise SystemExit(f"window: cannot open the display {display}")
    event = Event()
    event.client.type = 33   # ClientMessage
    event.client.window = window
    event.client.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", False)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", False)
    xlib.XSendEvent(connection, window, False, 0, ctypes.byref(event))
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


class Window:
    def __init__(self, display, identifier):
        self.display = display
        self.identifier = identifier
        self.measure()

    def measure(self):
        geometry = dict(line.split("=", 1) for line in
                        xdotool(self.display, "getwindowgeometry", "--shell",
                                self.identifier).split())
        self.left, self.top = int(geometry["X"]), int(geometry["Y"])
        self.size = (int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
        self.fit = Fit(self.size)

    def wait_for_size(self, size, what):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while time.monotonic() < deadline:
            self.measure()
            if self.size == size:
                return
            time.sleep(0.1)
        raise SystemExit(f"window: {what}: the window is {self.size}, not {size}")

    def grab(self, box=None):
        """The window's pixels, or those of a box in window pixels."""
        left, top, right, bottom = box or (0, 0, *self.size)
        return ImageGrab.grab(bbox=(self.left + left, self.top + top, self.left + right,
                                    self.top + bottom), xdisplay=self.display).convert("RGB")

    def wait_until_still(self, box, what):
        """Until the box has not changed for half a second: fades and slides are over."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        last, still_since = None, None
        while time.monotonic() < deadline:
            image = self.grab(box)
            if last is not None and ImageChops.difference(image, last).getbbox() is None:
                if time.monotonic() - still_since >= 0.5:
                    return image
            else:
                still_since = time.monotonic()
            last = image
            time.sleep(0.1)
        raise SystemExit(f"window: {what} never came to rest")

    def screen_point(self, design_point):
        x, y = self.fit.to_window(design_point)
        return str(self.left + x), str(self.top + y)

    def click(self, design_point):
        xdotool(self.display, "mousemove", *self.screen_point(design_point), "click", "1")

    def drag(self, stroke):
        """Button down on the first point, along each segment in small steps, button up. The
        runner takes every move in order, however fast they come."""
        commands = ["mousemove", *self.screen_point(stroke[0]), "mousedown", "1"]
        for start, end in zip(stroke, stroke[1:]):
            steps = max(1, math.ceil(math.dist(start, end) / FINGER_STEP))
            for step in range(1, steps + 1):
                share = step / steps
                point = (start[0] + (end[0] - start[0]) * share,
                         start[1] + (end[1] - start[1]) * share)
                commands += ["mousemove", *self.screen_point(point)]
        commands += ["mouseup", "1"]
        xdotool(self.display, *commands)

    def box_around(self, design_point, half_side=60):
        x, y = self.fit.to_window(design_point)
        half = round(half_side * self.fit.scale)
        return (x - half, y - half, x + half, y + half)


def bars_and_picture(image, fit, checks, what):
    """Bars of the bar colour beside the picture, and the picture itself from its top row to its
    bottom row (the whole game, not a clipped part of it)."""
    width, height = image.size
    if fit.left > 0:
        for column in (0, fit.left - 1, fit.left + fit.width, width - 1):
            colours = {image.getpixel((column, row)) for row in range(0, height, 7)}
            checks.equal(colours, {BAR_COLOUR}, f"{what}: the bar at column {column}")
    middle = fit.left + fit.width // 2
    for row in (fit.top, fit.top + fit.height - 1):
        strip = image.crop((fit.left, row, fit.left + fit.width, row + 1))
        checks.expect(strip.getcolors(fit.width) != [(fit.width, BAR_COLOUR)],
                      f"{what}: row {row} of the picture is all bar colour")
    checks.expect(image.getpixel((middle, fit.top + fit.height // 2)) != BAR_COLOUR,
                  f"{what}: nothing drawn in the middle of the picture")


def wait_for_trace(path, text, what, count=1):
    """Until the trace holds the line `count` times."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if os.path.exists(path) and [line for _, line in read_trace(path)].count(text) >= count:
            return
        time.sleep(0.1)
    raise SystemExit(f"window: {what} never came ({count} x {text!r} wanted in the trace)")


def differing_share(first, second):
    """The share of pixels that differ at all: the window's pixels are exact, and the stage
    buttons' white stands only a little apart from the background's cream."""
    difference = ImageChops.difference(first, second).convert("L")
    return ImageStat.Stat(difference.point(lambda value: 255 if value > 3 else 0)).mean[0] / 255


def play(runner, extra, display, work, taps, stroke, checks):
    start, stage_one, prompt = taps
    store, trace = os.path.join(work, "store.txt"), os.path.join(work, "trace.txt")
    game = subprocess.Popen(
        [runner, "--store", store, "--trace", trace, *extra],
        env={**os.environ, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"},
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        # Before the runner's line a click would be lost (see WindowInput.h). The window is looked
        # up only then: SDL may have replaced the first window it showed with one for its renderer.
        wait_for_trace(trace, TAKES_INPUT, "the title taking input")
        identifier = xdotool(display, "search", "--onlyvisible", "--pid", str(game.pid),
                             "--name", "^Strokelander$").split()[0]
        window = Window(display, identifier)
        checks.equal(window.size, OPENING_WINDOW, "the window's size on a 1366 x 768 screen")

        # The logo breathes: the title has come once its start button stands still.
        window.wait_until_still(window.box_around(start, 30), "the title")
        xdotool(display, "windowsize", identifier, *map(str, RESIZED_WINDOW))
        window.wait_for_size(RESIZED_WINDOW, "the resize")
        window.wait_until_still(window.box_around(start, 30), "the resized title")
        resized = window.grab()
        resized.save(os.path.join(work, "resized_title.png"))
        bars_and_picture(resized, window.fit, checks, "the resized window")

        select_area = window.box_around(stage_one)
        title = window.grab(select_area)
        window.click(start)
        wait_for_trace(trace, "scene SelectStageLayer", "the stage select")
        # Input comes back as the fade ends: the picture may stand still before that under load.
        wait_for_trace(trace, TAKES_INPUT, "the end of the fade to the stage select", count=2)
        select = window.wait_until_still(select_area, "the stage select")
        share = differing_share(title, select)
        checks.expect(share > 0.2, f"the window shows the same where the stage select should "
                                   f"appear ({share:.0%} differs)")

        window.click(stage_one)
        wait_for_trace(trace, "scene GameScene", "stage 1")
        wait_for_trace(trace, TAKES_INPUT, "the end of the fade to stage 1", count=3)
        # The prompt's tap starts play as it ends, before the runner reads the drag's first move.
        window.click(prompt)
        window.drag(stroke)
        wait_for_trace(trace, "scene ClearLayer", "the result of stage 1")

        xdotool(display, "key", "--window", identifier, "F11")
        window.wait_for_size(SCREEN, "fullscreen by F11")
        checks.equal((window.left, window.top), (0, 0), "the fullscreen window's place")
        fullscreen = window.wait_until_still(None, "the fullscreen picture")
        fullscreen.save(os.path.join(work, "fullscreen_result.png"))
        checks.equal(window.fit.height, SCREEN[1], "the fullscreen picture's height")
        bars_and_picture(fullscreen, window.fit, checks, "fullscreen")
        xdotool(display, "key", "--window", identifier, "alt+Return")
        window.wait_for_size(RESIZED_WINDOW, "back from fullscreen by Alt+Enter")

        ask_window_to_close(display, int(identifier))
        output, errors = game.communicate(timeout=PATIENCE_SECONDS)
    except BaseException:
        game.kill()
        output, errors = game.communicate()
        print(errors, file=sys.stderr)
        raise
    if not checks.equal(game.returncode, 0, "the runner's exit code"):
        print(errors, file=sys.stderr)
    texts = [text for _, text in read_trace(trace)]
    checks.equal(texts.count("effect play SE_Kira.mp3"), len(stroke) - 1,
                 "segments traced by the mouse")
    checks.equal(read_store(store).get("Stage_number_unlock"), 2, "the unlock in the store on disk")


def main():
    if len(sys.argv) not in (4, 6):
        print(__doc__, file=sys.stderr)
        return 2
    runner, autoplay_trace = sys.argv[1], sys.argv[2]
    work = fresh_folder(os.path.join(sys.argv[3], "window"))
    taps, stroke = first_touches(autoplay_trace)
    checks = Checks("window")
    with XServer(SCREEN) as server:
        play(runner, sys.argv[4:], server.display, work, taps, stroke, checks)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
