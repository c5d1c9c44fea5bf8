#!/usr/bin/python3
"""What the game's window costs on each screen, next to a floor measured in the same run.

    bench/window/window_bench.py [--build DIR] [--seconds S] [--rounds N] [--sizes WxH,...]
                                 [--renderers default,software]

Under an X server of its own (Xvfb) for each window size and renderer, it runs N rounds (3 by
default), each of them the floor program first (WindowFloor, built beside the runner: the same
window and renderer, paced as the game's, clearing and presenting every frame) and then the runner
on each screen: the title idle, stage 1 idle (started, no finger), stage 100 mid-stroke (the finger
dragging back and forth, the bar and both effects moving), the pause overlay over stage 100, and
stage 1's result screen. The floor is thus measured once a round, between the screens of the round
before and after, so that a change in the machine's load shows in the floor as in the screens.

Each is measured for S seconds (10 by default) once it has come: the CPU of the whole process per
second of wall time (the scheduler's nanoseconds of run time of every thread, llvmpipe's included,
from /proc/PID/task/*/schedstat, read every 0.1 s so that a thread that ends on the way loses at
most that; 100% is one core), the X server's CPU in the same seconds (it copies what a window
presents), the frames stepped and presented a second, and the longest gap between two stepped
frames (from the runner's STROKELANDER_FRAME_STATS lines). A row gives the median of the rounds
and their spread (lowest to highest); "of floor" is the median over the floor's, then the lowest
and highest of each round's screen over that round's floor. The load average is printed with each
window. The game runs silent (no sound device), as the floor does. "default" is the renderer SDL
picks (OpenGL, on llvmpipe under Xvfb), "software" SDL's software renderer (SDL_RENDER_DRIVER).
The stages' points and strokes come from the stage tool (built beside the runner), which loads them
as the game does.
"""

import argparse
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "runner"))
from in_xvfb import XServer  # noqa: E402

DESIGN_WIDTH = 320.0
FINGER_STEP = 4.0        # design points a frame, as the automatic player drags
PICK_RADIUS = 25.0
ONE_FRAME = "wait 0.0167"
SAMPLE_SECONDS = 0.1
STATS = re.compile(r"frame stats: (\d+) stepped, (\d+) presented, longest gap ([\d.]+) ms")
DUMPED_POINT = re.compile(r'^\s*(\d+)\s+"[^"]*"\s+(\S+)\s+(\S+)')


def stage_tool(build, *arguments):
    result = subprocess.run([os.path.join(build, "tools", "stages", "stages_tool"), *arguments],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"window_bench: stages_tool {' '.join(arguments)} failed:\n{result.stderr}")
    return result.stdout


def visible_height(width, height):
    """The frame's height in design points, as the runner's view rounds it (RenderView.cpp)."""
    return math.ceil(DESIGN_WIDTH * height / width - 1e-4)


def board(build, stage, width, height):
    """The stage's points on the board, as the game loads them (the stage tool's dump: {number:
    (x, y)}), and one stroke that clears it (the stage tool's solver), as point numbers."""
    stage_file = os.path.join(ROOT, "resources", "data", "maps", f"map_stage{stage}.tmx")
    dumped = stage_tool(build, "dump", stage_file, "--visible-height", str(visible_height(width, height)))
    positions = {int(found.group(1)): (float(found.group(2)), float(found.group(3)))
                 for found in map(DUMPED_POINT.match, dumped.splitlines()) if found}
    stroke = [int(number) for number in stage_tool(build, "solve", stage_file).split()]
    return positions, stroke


def drag(start, end):
    """The finger's places from start to end, one a frame."""
    length = math.dist(start, end)
    steps = max(1, math.ceil(length / FINGER_STEP))
    return [(start[0] + (end[0] - start[0]) * k / steps, start[1] + (end[1] - start[1]) * k / steps)
            for k in range(1, steps + 1)]


def empty_place(positions, width, height):
    """A place on the board far from every point: a tap there starts the stage and nothing else."""
    visible = visible_height(width, height)
    best, far = (DESIGN_WIDTH / 2, visible / 2), -1
    for gx in range(20, 300, 10):
        for gy in range(40, visible - 120, 10):
            near = min(math.dist((gx, gy), p) for p in positions.values())
            if near > far:
                best, far = (gx, gy), near
    return best


def start_lines(positions, width, height):
    x, y = empty_place(positions, width, height)
    return ["wait 1", f"tap {x:.1f} {y:.1f}", "wait 0.5"]


def moves(places):
    lines = []
    for x, y in places:
        lines += [f"move {x:.1f} {y:.1f}", ONE_FRAME]
    return lines


def mid_stroke_lines(stage, width, height, seconds):
    """The finger on the stroke's first point, dragging back and forth toward its second without
    reaching it (the bar stretching and turning, both effects moving), for `seconds`."""
    positions, stroke = stage
    start, toward = positions[stroke[0]], positions[stroke[1]]
    reach = max(0.0, 1 - (PICK_RADIUS + 8) / math.dist(start, toward))
    far = (start[0] + (toward[0] - start[0]) * reach, start[1] + (toward[1] - start[1]) * reach)
    lines = start_lines(positions, width, height) + [f"down {start[0]:.1f} {start[1]:.1f}"]
    out_and_back = drag(start, far) + drag(far, start)
    frames = 0
    while frames < seconds * 60:
        lines += moves(out_and_back)
        frames += len(out_and_back)
    return lines


def result_lines(stage, width, height):
    """The stage traced whole: the result screen comes and stays."""
    positions, stroke = stage
    lines = start_lines(positions, width, height)
    first = positions[stroke[0]]
    lines.append(f"down {first[0]:.1f} {first[1]:.1f}")
    for a, b in zip(stroke, stroke[1:]):
        lines += moves(drag(positions[a], positions[b]))
    last = positions[stroke[-1]]
    lines.append(f"up {last[0]:.1f} {last[1]:.1f}")
    return lines


def screens(build, width, height, seconds):
    """(name, runner arguments, script lines, seconds to wait before measuring)."""
    long_enough = seconds + 8
    first, hundredth = board(build, 1, width, height), board(build, 100, width, height)
    return [
        ("title idle", [], ["wait 0.1"], 3),
        ("stage 1 idle", ["--stage", "1"], start_lines(first[0], width, height), 3),
        ("stage 100 mid-stroke", ["--stage", "100"],
         mid_stroke_lines(hundredth, width, height, long_enough), 3),
        ("pause", ["--stage", "100"],
         mid_stroke_lines(hundredth, width, height, 1)[:-1] + ["up 0 0", "background", "foreground"], 4),
        ("result", ["--stage", "1"], result_lines(first, width, height), 6),
    ]


class CpuClock:
    """Nanoseconds of run time of every thread of a process since `start()`. Threads met after the
    start count whole (they began after it); one that ends counts up to its last reading."""

    def __init__(self, pid):
        self.pid, self.first, self.last = pid, {}, {}

    def read(self):
        now = {}
        try:
            tasks = os.listdir(f"/proc/{self.pid}/task")
        except FileNotFoundError:
            return now
        for task in tasks:
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as stat:
                    now[task] = int(stat.read().split()[0])
            except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
                pass   # ended between the listing and the reading
        return now

    def start(self):
        self.first = self.read()
        self.last = dict(self.first)

    def sample(self):
        self.last.update(self.read())

    def seconds(self):
        return sum(ns - self.first.get(task, 0) for task, ns in self.last.items()) / 1e9

    def ended_threads(self):
        return len(set(self.last) - set(self.read()))


class Measured:
    def __init__(self, name):
        self.name = name
        self.cpu = self.server = self.stepped = self.presented = self.gap = 0.0


def measure(name, command, env, warm, seconds, server_pid):
    """Runs `command`, waits `warm` s, measures for `seconds` s, then stops it by its pid."""
    result = Measured(name)
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True)
    lines = []

    def read():
        for line in process.stderr:
            lines.append((time.monotonic(), line))

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    time.sleep(warm)
    if process.poll() is not None:
        reader.join(2)
        sys.exit(f"window_bench: {name} stopped early: {''.join(l for _, l in lines)}")
    game, server = CpuClock(process.pid), CpuClock(server_pid)
    begin = time.monotonic()
    game.start()
    server.start()
    while time.monotonic() - begin < seconds:
        time.sleep(min(SAMPLE_SECONDS, max(0.0, seconds - (time.monotonic() - begin))))
        game.sample()
        server.sample()
    end = time.monotonic()
    ended = game.ended_threads()
    stopped_early = process.poll() is not None
    process.terminate()
    process.wait(timeout=10)
    reader.join(2)
    if stopped_early:
        sys.exit(f"window_bench: {name} stopped while measured: {''.join(l for _, l in lines)}")
    if ended:
        print(f"window_bench: {name}: {ended} thread(s) ended while measured, counted up to their "
              f"last reading", file=sys.stderr)
    result.cpu = game.seconds() / (end - begin)
    result.server = server.seconds() / (end - begin)
    stats = [STATS.search(line) for at, line in lines if begin + 1 <= at <= end]
    stats = [m for m in stats if m]
    if stats:
        result.stepped = sum(int(m.group(1)) for m in stats) / len(stats)
        result.presented = sum(int(m.group(2)) for m in stats) / len(stats)
        result.gap = max(float(m.group(3)) for m in stats)
    return result


def spread(values, form):
    middle = statistics.median(values)
    if len(values) == 1:
        return form(middle)
    return f"{form(middle)} ({form(min(values))}-{form(max(values))})"


def percent(value):
    return f"{value * 100:.1f}%"


def times(value):
    return f"{value:.2f}x"


def row(rounds, floors):
    """One screen's rounds as a table row; `floors` are the floor's rounds, None for the floor's."""
    cpu = [m.cpu for m in rounds]
    if floors and all(f.cpu > 0 for f in floors):
        median_ratio = statistics.median(cpu) / statistics.median([f.cpu for f in floors])
        ratios = [m.cpu / f.cpu for m, f in zip(rounds, floors)]
        ratio = times(median_ratio) + (f" ({times(min(ratios))}-{times(max(ratios))})" if len(ratios) > 1 else "")
    else:
        ratio = "-"
    return (f"| {rounds[0].name} | {spread(cpu, percent)} | {ratio} | "
            f"{spread([m.server for m in rounds], percent)} | "
            f"{statistics.median(m.stepped for m in rounds):.1f} | "
            f"{statistics.median(m.presented for m in rounds):.1f} | {max(m.gap for m in rounds):.1f} |")


def load_average():
    return "/".join(f"{load:.1f}" for load in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--sizes", default="540x960,1080x2340")
    parser.add_argument("--renderers", default="default,software")
    arguments = parser.parse_args()
    if arguments.rounds < 1 or arguments.seconds <= 0:
        parser.error("--rounds and --seconds must be positive")
    runner = os.path.join(arguments.build, "host", "desktop", "strokelander")
    floor = os.path.join(arguments.build, "bench", "WindowFloor")
    tool = os.path.join(arguments.build, "tools", "stages", "stages_tool")
    for program in (runner, floor, tool):
        if not os.access(program, os.X_OK):
            sys.exit(f"window_bench: {program} is not built (cmake --build --preset release)")
    print(f"{arguments.rounds} round(s) of {arguments.seconds:g} s a screen; median (lowest-highest)")
    print()
    print("| screen | CPU | of floor | X server | stepped/s | presented/s | longest gap ms |")
    print("|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as scratch:
        for size in arguments.sizes.split(","):
            width, height = (int(side) for side in size.split("x"))
            measured_screens = screens(arguments.build, width, height, arguments.seconds)
            for renderer in arguments.renderers.split(","):
                env = {**os.environ, "STROKELANDER_FRAME_STATS": "1", "SDL_AUDIODRIVER": "none"}
                env.pop("SDL_RENDER_DRIVER", None)
                if renderer == "software":
                    env["SDL_RENDER_DRIVER"] = "software"
                load_before = load_average()
                floors, results = [], {name: [] for name, _, _, _ in measured_screens}
                with XServer((width + 200, height + 200)) as server:
                    env["DISPLAY"] = server.display
                    for _ in range(arguments.rounds):
                        floors.append(measure("floor", [floor, size, str(arguments.seconds + 5)], env, 2,
                                              arguments.seconds, server.process.pid))
                        for name, options, lines, warm in measured_screens:
                            script = os.path.join(scratch, "script.txt")
                            with open(script, "w") as out:
                                out.write("\n".join(lines) + "\n")
                            store = os.path.join(scratch, "store.txt")
                            if os.path.exists(store):
                                os.remove(store)
                            command = [runner, "--size", size, "--store", store, "--script", script] + options
                            results[name].append(measure(name, command, env, warm, arguments.seconds,
                                                         server.process.pid))
                print(f"| **{size}, {renderer}** (load {load_before} to {load_average()}) | | | | | | |")
                print(row(floors, None))
                for name, rounds in results.items():
                    print(row(rounds, floors), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
