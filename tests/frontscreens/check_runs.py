#!/usr/bin/python3
"""Plays runner scripts headless, one run after another on the same store, and checks each run's
trace against its expectations.

An expectation file holds one line per expected trace line (the time stamp left out), in order:
    host onSceneEnter 5          must come, after the line matched before it
    ~dump +engine::Menu tag=8    the same, as a regular expression (searched in the line)
    !music play BGM_Title.mp3    must not come between the lines matched before and after it
                                 (or, at the end, anywhere after the last one)
Blank lines and lines starting with # are ignored. With --timed the time stamps stay at the start of
each trace line, so that expectations can pin them ("1.033 store Stage_number_unlock 2").

With --stage N every run opens the game at stage N after the launch (the runner's --stage).

usage: check_runs.py RUNNER [--timed] [--stage N] [--seed STORE_TEXT_FILE] SCRIPT EXPECT [SCRIPT EXPECT ...]
"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def read_expectations(path):
    lines = []
    for raw in Path(path).read_text(encoding="utf-8").splitlines():
        if raw.strip() and not raw.startswith("#"):
            lines.append(raw.rstrip("\n"))
    return lines


def matches(expectation, line):
    if expectation.startswith("~"):
        return re.search(expectation[1:], line) is not None
    return line == expectation


def check_trace(trace_lines, expectations):
    """Returns a list of problems, empty when the trace meets the expectations."""
    problems = []
    position = 0
    forbidden = []
    for expectation in expectations:
        if expectation.startswith("!"):
            forbidden.append(expectation[1:])
            continue
        found = None
        for index in range(position, len(trace_lines)):
            line = trace_lines[index]
            for banned in forbidden:
                if matches(banned, line):
                    problems.append(f"unexpected line before '{expectation}': {line}")
            if matches(expectation, line):
                found = index
                break
        if found is None:
            problems.append(f"missing (in order): {expectation}")
            return problems
        position = found + 1
        forbidden = []
    for line in trace_lines[position:]:
        for banned in forbidden:
            if matches(banned, line):
                problems.append(f"unexpected line at the end: {line}")
    return problems


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    runner = argv[1]
    rest = argv[2:]
    timed = False
    extra = []
    seed = None
    while rest and rest[0] in ("--timed", "--stage", "--seed"):
        if rest[0] == "--timed":
            timed = True
            rest = rest[1:]
        elif rest[0] == "--stage":
            extra = ["--stage", rest[1]]
            rest = rest[2:]
        else:
            seed = rest[1]
            rest = rest[2:]
    if len(rest) % 2 != 0:
        print("scripts and expectation files must come in pairs", file=sys.stderr)
        return 2
    work = Path(tempfile.mkdtemp(prefix="strokelander-front-"))
    try:
        store = work / "store.txt"
        if seed:
            shutil.copyfile(seed, store)
        failed = False
        for run, (script, expect) in enumerate(zip(rest[0::2], rest[1::2]), start=1):
            trace = work / f"run{run}.trace"
            result = subprocess.run(
                [runner, "--headless", "--script", script, "--trace", str(trace), "--store", str(store)] + extra,
                capture_output=True, text=True, timeout=120)
            if result.returncode != 0:
                print(f"run {run} ({script}) ended with {result.returncode}:\n{result.stderr}")
                return 1
            lines = trace.read_text(encoding="utf-8").splitlines()
            if not timed:
                lines = [line.split(" ", 1)[1] if " " in line else line for line in lines]
            problems = check_trace(lines, read_expectations(expect))
            if problems:
                failed = True
                print(f"run {run} ({Path(script).name}):")
                for problem in problems:
                    print(f"  {problem}")
        if failed:
            return 1
        print("all runs as expected")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
