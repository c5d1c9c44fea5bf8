"""The stage tool (./stages at the top of the repository), which holds every rule a stage must
meet and the difficulty measure. The generator asks it rather than saying the rules again."""

import os
import subprocess

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
STAGES = os.path.join(REPO, "stages")


def _run(*args, capture=True):
    result = subprocess.run([STAGES, *args], capture_output=capture, text=True)
    if result.returncode == 2:
        raise SystemExit(f"./stages {' '.join(args)} failed:\n{result.stderr}")
    return result


class MapArea:
    """The box of the map (design points, y up as the tile-map reader gives it) where a point
    keeps inside the edges and below the band at every upright visible height."""

    def __init__(self, left, right, bottom, top):
        self.left, self.right, self.bottom, self.top = left, right, bottom, top


def usable_area():
    """The upright map area, and the sideways figure's largest box (width, height)."""
    upright, sideways = _run("area").stdout.splitlines()
    return MapArea(*(float(v) for v in upright.split())), tuple(float(v) for v in sideways.split()[1:])


def difficulties(maps_folder):
    """{stage number: the share of random strokes that get stuck} for every stage file there."""
    lines = _run("difficulty", maps_folder).stdout.splitlines()
    return {int(n): float(share) for n, share in (line.split() for line in lines)}


def check(maps_folder):
    """Runs every rule on the folder, its report going to the standard output; True if all pass."""
    return _run("check", maps_folder, capture=False).returncode == 0
