#!/usr/bin/python3
"""What the game's window costs on each screen, next to a floor measured in the same run.

    bench/window/window_bench.py [--build DIR] [--seconds S] [--sizes WxH,...] [--renderers default,software]

Under an X server of its own (Xvfb) for each window size and renderer, it first runs the floor
program (WindowFloor, built beside the runner: the same window and renderer, clearing and presenting
every frame), then the runner on each screen: the title idle, stage 1 idle (started, no finger),
stage 100 mid-stroke (the finger dragging back and forth, the bar and both effects moving), the
pause overlay over stage 100, and stage 1's result screen. Each is measured for S seconds (10 by
default) once it has come: the CPU of the whole process per second of wall time (utime + stime from
/proc, every thread, llvmpipe's included; 100% is one core), the frames stepped and presented a
second, and the longest gap between two stepped frames (from the runner's STROKELANDER_FRAME_STATS
lines). The game runs silent (no sound device), as the floor does. "default" is the renderer SDL
picks (OpenGL, on llvmpipe under Xvfb), "software" SDL's software renderer (SDL_RENDER_DRIVER).
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "runner"))
from in_xvfb import XServer  # noqa: E402

DESIGN_WIDTH = 320.0
CONTENT_SCALE = 2.0      # tile-map pixels per design point
AUTHORED_MAP_HEIGHT = 640.0
FINGER_STEP = 4.0        # design points a frame, as the automatic player drags
PICK_RADIUS = 25.0
ONE_FRAME = "wait 0.0167"
STATS = re.compile(r"frame stats: (\d+) stepped, (\d+) presented, longest gap ([\d.]+) ms")


def board_points(stage, width, height):
    """The stage's points on an upright board (BoardMapping.h): positions and segment counts."""
    tree = ElementTree.parse(os.path.join(ROOT, "resources", "data", "maps", f"map_stage{stage}.tmx"))
    root = tree.getroot()
    map_height = int(root.get("height")) * int(root.get("tileheight"))
    scale = CONTENT_SCALE
    visible_height = DESIGN_WIDTH * height / width
    positions, counts = {}, {}
    # An upright board takes its points from every object group but the sideways figure's.
    groups = [group for group in root.iter("objectgroup") if group.get("name") != "sideways"]
    for obj in (obj for group in groups for obj in group.iter("object")):
        name = int(obj.get("name"))
        x = float(obj.get("x")) / scale
        y = (map_height - float(obj.get("y"))) / scale
        positions[name] = (x, y * visible_height / AUTHORED_MAP_HEIGHT)
        for prop in obj.iter("property"):
            if prop.get("name", "").startswith("angle"):
                other, count = (int(v) for v in prop.get("value").split(","))
                counts[(name, other)] = count
    segments = {}
    for (a, b), count in counts.items():
        key = (min(a, b), max(a, b))
        segments[key] = max(segments.get(key, 0), count, counts.get((b, a), 0))
    return positions, {k: v for k, v in segments.items() if v > 0}


def euler_stroke(segments):
    """One stroke through every segment (Hierholzer), as a list of points."""
    left = {}
    for (a, b), count in segments.items():
        left.setdefault(a, {})[b] = count
        left.setdefault(b, {})[a] = count
    odd = [p for p, others in left.items() if sum(others.values()) % 2]
    stack, stroke = [odd[0] if odd else min(left)], []
    while stack:
        here = stack[-1]
        onward = [p for p, c in left[here].items() if c > 0]
        if onward:
            there = min(onward)
            left[here][there] -= 1
            left[there][here] -= 1
            stack.append(there)
        else:
            stroke.append(stack.pop())
    return stroke[::-1]


def drag(start, end):
    """The finger's places from start to end, one a frame."""
    length = math.dist(start, end)
    steps = max(1, math.ceil(length / FINGER_STEP))
    return [(start[0] + (end[0] - start[0]) * k / steps, start[1] + (end[1] - start[1]) * k / steps)
            for k in range(1, steps + 1)]


def empty_place(positions, width, height):
    """A place on the board far from every point: a tap there starts the stage and nothing else."""
    visible_height = DESIGN_WIDTH * height / width
    best, far = (DESIGN_WIDTH / 2, visible_height / 2), -1
    for gx in range(20, 300, 10):
        for gy in range(40, int(visible_height) - 120, 10):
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


def mid_stroke_lines(width, height, seconds):
    """Stage 100: the finger on the stroke's first point, dragging back and forth toward its second
    without reaching it (the bar stretching and turning, both effects moving), for `seconds`."""
    positions, segments = board_points(100, width, height)
    stroke = euler_stroke(segments)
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


def result_lines(width, height):
    """Stage 1 traced whole: the result screen comes and stays."""
    positions, segments = board_points(1, width, height)
    stroke = euler_stroke(segments)
    lines = start_lines(positions, width, height)
    first = positions[stroke[0]]
    lines.append(f"down {first[0]:.1f} {first[1]:.1f}")
    for a, b in zip(stroke, stroke[1:]):
        lines += moves(drag(positions[a], positions[b]))
    last = positions[stroke[-1]]
    lines.append(f"up {last[0]:.1f} {last[1]:.1f}")
    return lines


def screens(width, height, seconds):
    """(name, runner arguments, script lines, seconds to wait before measuring)."""
    long_enough = seconds + 8
    return [
        ("title idle", [], ["wait 0.1"], 3),
        ("stage 1 idle", ["--stage", "1"],
         start_lines(board_points(1, width, height)[0], width, height), 3),
        ("stage 100 mid-stroke", ["--stage", "100"], mid_stroke_lines(width, height, long_enough), 3),
        ("pause", ["--stage", "100"],
         mid_stroke_lines(width, height, 1)[:-1] + ["up 0 0", "background", "foreground"], 4),
        ("result", ["--stage", "1"], result_lines(width, height), 6),
    ]


class Measured:
    def __init__(self, name):
        self.name, self.cpu, self.stepped, self.presented, self.gap = name, 0.0, 0.0, 0.0, 0.0

    def row(self, floor):
        ratio = f"{self.cpu / floor.cpu:.2f}x" if floor and floor.cpu > 0 else "-"
        return (f"| {self.name} | {self.cpu * 100:.1f}% | {ratio} | {self.stepped:.1f} | "
                f"{self.presented:.1f} | {self.gap:.1f} |")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(name, command, env, warm, seconds):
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
    begin, cpu_begin = time.monotonic(), cpu_seconds(process.pid)
    time.sleep(seconds)
    end, cpu_end = time.monotonic(), cpu_seconds(process.pid)
    process.terminate()
    process.wait(timeout=10)
    reader.join(2)
    result.cpu = (cpu_end - cpu_begin) / (end - begin)
    stats = [STATS.search(line) for at, line in lines if begin + 1 <= at <= end]
    stats = [m for m in stats if m]
    if stats:
        result.stepped = sum(int(m.group(1)) for m in stats) / len(stats)
        result.presented = sum(int(m.group(2)) for m in stats) / len(stats)
        result.gap = max(float(m.group(3)) for m in stats)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--sizes", default="540x960,1080x2340")
    parser.add_argument("--renderers", default="default,software")
    arguments = parser.parse_args()
    runner = os.path.join(arguments.build, "host", "desktop", "strokelander")
    floor = os.path.join(arguments.build, "bench", "WindowFloor")
    for program in (runner, floor):
        if not os.access(program, os.X_OK):
            sys.exit(f"window_bench: {program} is not built (cmake --build --preset release)")
    print("| screen | CPU | of floor | stepped/s | presented/s | longest gap ms |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as scratch:
        for size in arguments.sizes.split(","):
            width, height = (int(side) for side in size.split("x"))
            for renderer in arguments.renderers.split(","):
                env = {**os.environ, "STROKELANDER_FRAME_STATS": "1", "SDL_AUDIODRIVER": "none"}
                env.pop("SDL_RENDER_DRIVER", None)
                if renderer == "software":
                    env["SDL_RENDER_DRIVER"] = "software"
                print(f"| **{size}, {renderer}** | | | | | |", flush=True)
                with XServer((width + 200, height + 200)) as server:
                    env["DISPLAY"] = server.display
                    base = measure("floor", [floor, size, str(arguments.seconds + 5)], env, 2,
                                   arguments.seconds)
                    print(base.row(None), flush=True)
                    for name, options, lines, warm in screens(width, height, arguments.seconds):
                        script = os.path.join(scratch, "script.txt")
                        with open(script, "w") as out:
                            out.write("\n".join(lines) + "\n")
                        store = os.path.join(scratch, "store.txt")
                        if os.path.exists(store):
                            os.remove(store)
                        command = [runner, "--size", size, "--store", store, "--script", script] + options
                        print(measure(name, command, env, warm, arguments.seconds).row(base), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
