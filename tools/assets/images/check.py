#!/usr/bin/python3
"""Checks a folder of sheets against the manifest.

    check.py [DIR]                  the committed sheets (default resources/images)
    check.py --reproducible [DIR]   also draws every sheet again and compares the bytes

Checked: every named frame exists exactly once, in the sheet it belongs to, at its size (even
pixels, inside its texture, overlapping no other frame, not blank); every plist parses and
matches its texture. Exits non-zero and says why on any problem."""
import argparse
import filecmp
import pathlib
import plistlib
import re
import subprocess
import sys
import tempfile

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from manifest import SHEETS  # noqa: E402
from packing import MAX_TEXTURE_SIDE, PADDING  # noqa: E402
from style import PIXELS_PER_POINT  # noqa: E402

RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


def check_directory(directory):
    directory = pathlib.Path(directory)
    problems = []
    seen = {}
    for plist_path in sorted(directory.glob("*.plist")):
        sheet = plist_path.stem
        for name in _check_sheet(plist_path, problems):
            seen.setdefault(name, []).append(sheet)
            if sheet in SHEETS and name not in SHEETS[sheet]:
                problems.append("%s: %s is not a frame of this sheet" % (sheet, name))
    for sheet, frames in SHEETS.items():
        if not (directory / (sheet + ".plist")).is_file():
            problems.append("%s.plist: missing" % sheet)
            continue
        for name in frames:
            where = seen.get(name, [])
            if not where:
                problems.append("%s: missing from every sheet" % name)
            elif len(where) > 1:
                problems.append("%s: in more than one sheet (%s)" % (name, ", ".join(where)))
            elif where[0] != sheet:
                problems.append("%s: in %s, expected in %s" % (name, where[0], sheet))
    return problems


def _check_sheet(plist_path, problems):
    """Checks one sheet; returns its frame names."""
    sheet = plist_path.stem
    try:
        document = plistlib.loads(plist_path.read_bytes())
        frames = document["frames"]
        metadata = document["metadata"]
    except Exception as error:  # any malformed file is reported, not raised
        problems.append("%s: unreadable plist (%s)" % (plist_path.name, error))
        return []
    if metadata.get("format") != 2:
        problems.append("%s: format is not 2" % sheet)
    texture_name = sheet + ".png"
    for key in ("textureFileName", "realTextureFileName"):
        if metadata.get(key) != texture_name:
            problems.append("%s: %s is not %s" % (sheet, key, texture_name))
    try:
        texture = Image.open(plist_path.with_name(texture_name))
        texture.load()
    except Exception as error:
        problems.append("%s: unreadable texture (%s)" % (sheet, error))
        return list(frames)
    if metadata.get("size") != "{%d,%d}" % texture.size:
        problems.append("%s: size %s but the texture is %s" % (sheet, metadata.get("size"),
                                                                texture.size))
    if max(texture.size) > MAX_TEXTURE_SIDE:
        problems.append("%s: texture larger than %d px" % (sheet, MAX_TEXTURE_SIDE))
    alpha = texture.convert("RGBA").getchannel("A")
    rects = {}
    for name, entry in frames.items():
        rect = _check_frame(sheet, name, entry, texture.size, problems)
        if rect is None:
            continue
        rects[name] = rect
        x, y, w, h = rect
        if alpha.crop((x, y, x + w, y + h)).getextrema()[1] == 0:
            problems.append("%s: %s is blank" % (sheet, name))
    _check_overlaps(sheet, rects, problems)
    return list(frames)


def _check_frame(sheet, name, entry, texture_size, problems):
    match = RECT.match(entry.get("frame", ""))
    if not match:
        problems.append("%s: %s has no readable frame rect" % (sheet, name))
        return None
    x, y, w, h = (int(value) for value in match.groups())
    if w % 2 or h % 2:
        problems.append("%s: %s is %d x %d px, not even" % (sheet, name, w, h))
    expected = SHEETS.get(sheet, {}).get(name)
    if expected and (w, h) != (expected[0] * PIXELS_PER_POINT, expected[1] * PIXELS_PER_POINT):
        problems.append("%s: %s is %d x %d px, expected %d x %d points" % (
            sheet, name, w, h, expected[0], expected[1]))
    if x < 0 or y < 0 or x + w > texture_size[0] or y + h > texture_size[1]:
        problems.append("%s: %s lies outside its texture" % (sheet, name))
    if entry.get("rotated") is not False or entry.get("offset") != "{0,0}":
        problems.append("%s: %s is rotated or offset" % (sheet, name))
    if entry.get("sourceSize") != "{%d,%d}" % (w, h) or \
            entry.get("sourceColorRect") != "{{0,0},{%d,%d}}" % (w, h):
        problems.append("%s: %s is trimmed" % (sheet, name))
    return (x, y, w, h)


def _check_overlaps(sheet, rects, problems):
    items = sorted(rects.items(), key=lambda item: item[1][1])
    for i, (name_a, (ax, ay, aw, ah)) in enumerate(items):
        for name_b, (bx, by, bw, bh) in items[i + 1:]:
            if by >= ay + ah + PADDING:
                break
            if ax < bx + bw + PADDING and bx < ax + aw + PADDING and \
                    ay < by + bh + PADDING and by < ay + ah + PADDING:
                problems.append("%s: %s and %s closer than %d px" % (sheet, name_a, name_b,
                                                                    PADDING))


def check_reproducible(directory):
    """Draws every sheet again into a scratch folder; returns the files whose bytes differ."""
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, str(HERE / "generate.py"), "--out", scratch, "--quiet"],
                       check=True)
        names = sorted(path.name for path in pathlib.Path(scratch).iterdir())
        _, mismatch, errors = filecmp.cmpfiles(scratch, directory, names, shallow=False)
    return ["%s: differs from a fresh drawing" % name for name in mismatch + errors]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("directory", nargs="?", type=pathlib.Path,
                        default=HERE.parents[2] / "resources" / "images")
    parser.add_argument("--reproducible", action="store_true",
                        help="also draw everything again and compare the bytes")
    args = parser.parse_args()
    problems = check_directory(args.directory)
    if args.reproducible:
        problems += check_reproducible(args.directory)
    for problem in problems:
        print(problem)
    frame_count = sum(len(frames) for frames in SHEETS.values())
    print("%d sheets, %d frames: %s" % (len(SHEETS), frame_count,
                                        "FAILED" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
