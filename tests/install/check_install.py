#!/usr/bin/python3
"""Installs a build into a temporary prefix and checks what the prefix holds and that the installed
program plays from it.

    check_install.py BUILD_DIR
    check_install.py - PREFIX

The first installs BUILD_DIR into a temporary prefix, removed at the end; the second only checks a
prefix installed already (tools/package/check-install and check-deb).
Checked: the program, its resources with the font, a desktop entry that desktop-file-validate
passes, and PNG icons of 48, 128, 256 and 512 px with the SVG in the hicolor theme; the installed
program's --version; its maker's-page notice giving the address of the page in the prefix (so it
reads the prefix's resources, not the clone's); and --headless --autoplay to the end of the game.
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

from PIL import Image

ICON_SIZES = (48, 128, 256, 512)
# The title's "our apps" button, then its notice read back from the trace.
MAKER_PAGE_SCRIPT = "wait 0.5\ntap-node #0/8/18\nwait 0.1\nquit\n"


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=600, **options)


def check_prefix(prefix, problems):
    program = prefix / "bin" / "strokelander"
    resources = prefix / "share" / "strokelander" / "resources"
    for needed in (program, resources / "fonts" / "Quorin_Basic.ttf",
                   resources / "data" / "maps" / "map_stage100.tmx"):
        if not needed.is_file():
            problems.append(f"{needed} is not installed")
    entry = prefix / "share" / "applications" / "strokelander.desktop"
    validated = run(["desktop-file-validate", str(entry)])
    if validated.returncode != 0 or validated.stdout.strip():
        problems.append(f"desktop-file-validate {entry}: {validated.stdout}{validated.stderr}")
    icons = prefix / "share" / "icons" / "hicolor"
    for size in ICON_SIZES:
        icon = icons / f"{size}x{size}" / "apps" / "strokelander.png"
        try:
            with Image.open(icon) as picture:
                if picture.size != (size, size):
                    problems.append(f"{icon} is {picture.size}")
        except OSError as error:
            problems.append(f"{icon}: {error}")
    if not (icons / "scalable" / "apps" / "strokelander.svg").is_file():
        problems.append("no scalable icon")
    return program


def check_program(program, prefix, problems):
    version = run([str(program), "--version"])
    if version.returncode != 0 or not version.stdout.startswith("strokelander "):
        problems.append(f"--version: {version.returncode} {version.stdout!r}")
    with tempfile.TemporaryDirectory(prefix="strokelander-installed-") as scratch:
        scratch = pathlib.Path(scratch)
        script = scratch / "maker.txt"
        script.write_text(MAKER_PAGE_SCRIPT)
        trace = scratch / "maker.trace"
        played = run([str(program), "--headless", "--script", str(script), "--trace", str(trace),
                      "--store", str(scratch / "store.txt")])
        notices = [line for line in trace.read_text().splitlines() if " overlay show notice " in line]
        address = "".join(re.findall(r'"([^"]*)"', notices[0])[2:]) if notices else ""
        page = "file://" + str(prefix.resolve() / "share/strokelander/resources/data/appinfo")
        if played.returncode != 0 or not address.startswith(page):
            problems.append(f"the maker's page is not the prefix's: {address!r} ({played.stderr})")
        autoplay = run([str(program), "--headless", "--autoplay", "--store",
                        str(scratch / "autoplay.txt"), "--trace", str(scratch / "autoplay.trace")])
        last = (scratch / "autoplay.trace").read_text().splitlines()[-1:]
        if autoplay.returncode != 0 or not last or "autoplay done" not in last[0]:
            problems.append(f"--autoplay: exit {autoplay.returncode}, {last} {autoplay.stderr}")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    problems = []
    with tempfile.TemporaryDirectory(prefix="strokelander-prefix-") as temporary:
        prefix = pathlib.Path(sys.argv[2] if len(sys.argv) == 3 else temporary)
        if len(sys.argv) == 2:
            installed = run(["cmake", "--install", sys.argv[1], "--prefix", str(prefix)])
            if installed.returncode != 0:
                print(installed.stdout + installed.stderr)
                return 1
        program = check_prefix(prefix, problems)
        if program.is_file():
            check_program(program, prefix, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
