#!/usr/bin/env python3
"""The README stays a front page: under 12 KB, and every relative link in it and in docs/ reaches a
file of the repository (moving a reference page must not leave the front page pointing nowhere)."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FRONT_PAGE_LIMIT = 12 * 1024
LINK = re.compile(r"\]\(([^)#\s]+)(#[^)]*)?\)")


def broken_links(page):
    for match in LINK.finditer(page.read_text(encoding="utf-8")):
        target = match.group(1)
        if "://" in target:
            continue
        if not (page.parent / target).exists():
            yield f"{page.relative_to(ROOT)}: the link {target} reaches no file"


def main():
    faults = []
    readme = ROOT / "README.md"
    size = readme.stat().st_size
    if size >= FRONT_PAGE_LIMIT:
        faults.append(f"README.md is {size} bytes, over the front page's {FRONT_PAGE_LIMIT}")
    for page in [readme, *sorted((ROOT / "docs").glob("*.md"))]:
        faults.extend(broken_links(page))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
