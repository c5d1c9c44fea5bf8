#!/usr/bin/python3
"""Every sprite frame the game's code asks for must be in one of the committed sheets.

The names are read from the code itself: every string literal ending in ".png" under Classes/, plus
the numbered families that the code builds at run time (stage faces and the two clear animations),
whose prefixes must still appear in the code as literals.
"""
import pathlib
import plistlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
NUMBERED_FAMILIES = {
    # prefix literal in the code -> the names it produces
    '"main_select_stage_"': [f"main_select_stage_{n}.png" for n in range(1, 101)],
    '"ending_effect_stageclear"': [f"ending_effect_stageclear_{n}.png" for n in range(1, 13)],
    '"ending_effect_gameclear"': [f"ending_effect_gameclear_{n}.png" for n in range(1, 14)],
}


def names_in_code():
    code = "\n".join(p.read_text() for p in (ROOT / "Classes").rglob("*.cpp"))
    names = set(re.findall(r'"([A-Za-z0-9_]+\.png)"', code))
    for prefix, family in NUMBERED_FAMILIES.items():
        if prefix not in code:
            sys.exit(f"the code no longer names {prefix}: update this test")
        names.update(family)
    return names


def names_in_sheets():
    frames = set()
    for sheet in (ROOT / "resources" / "images").glob("*.plist"):
        with sheet.open("rb") as f:
            frames.update(plistlib.load(f)["frames"].keys())
    return frames


def main():
    wanted = names_in_code()
    missing = sorted(wanted - names_in_sheets())
    for name in missing:
        print(f"missing frame: {name}")
    print(f"{len(wanted)} frame names asked for by the code, {len(missing)} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
