#!/usr/bin/python3
"""Opens every committed stage in Tiled itself (its command-line export, no window) and checks that
Tiled reads both figures whole: the upright points and the hidden "sideways" group, with the same
point names and the places the file gives. A stage that only our own reader accepts would stop an
author from editing it.

usage: check_tiled_opens.py MAPS_FOLDER"""
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def groups_in_file(path):
    groups = {}
    for group in ElementTree.parse(path).getroot().iter("objectgroup"):
        groups[group.get("name")] = {o.get("name"): (float(o.get("x")), float(o.get("y")))
                                     for o in group.iter("object")}
    return groups


def groups_tiled_read(path, out_folder):
    exported = Path(out_folder) / (path.stem + ".json")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                       XDG_RUNTIME_DIR=out_folder, HOME=out_folder)
    run = subprocess.run(["tiled", "--export-map", "json", str(path), str(exported)],
                         capture_output=True, text=True, env=environment, timeout=60)
    if run.returncode != 0 or not exported.exists():
        return None, (run.stderr.strip() or f"exit {run.returncode}")
    layers = json.loads(exported.read_text(encoding="utf-8"))["layers"]
    return {layer["name"]: {o["name"]: (float(o["x"]), float(o["y"])) for o in layer["objects"]}
            for layer in layers if layer.get("type") == "objectgroup"}, None


def check(path, out_folder):
    read, error = groups_tiled_read(path, out_folder)
    if read is None:
        return f"{path.name}: Tiled cannot open it: {error}"
    expected = groups_in_file(path)
    if set(expected) != {"points", "sideways"}:
        return f"{path.name}: object groups {sorted(expected)}, not the points and the sideways figure"
    if read != expected:
        return f"{path.name}: Tiled reads other groups or places than the file holds"
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    maps = sorted(Path(sys.argv[1]).glob("*.tmx"))
    if not maps:
        print(f"no stage files in {sys.argv[1]}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as out_folder, ThreadPoolExecutor(4) as pool:
        problems = [p for p in pool.map(lambda path: check(path, out_folder), maps) if p]
    for problem in problems:
        print(problem)
    print(f"{len(maps)} stages opened in Tiled, {len(problems)} with problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
