"""What the end-to-end checks share: running the desktop runner and reading what it leaves behind
(the trace and the key-value store), and collecting failures so that one run reports them all."""

import os
import re
import shutil
import subprocess
import sys
import time

TRACE_LINE = re.compile(r"^(\d+\.\d{3}) (.*)$")


def run_runner(runner, arguments, timeout, env=None):
    """Runs the runner to its end; returns (completed process, wall seconds)."""
    started = time.monotonic()
    completed = subprocess.run([runner, *arguments], capture_output=True, text=True,
                               timeout=timeout, env=env)
    return completed, time.monotonic() - started


def read_trace(path):
    """The trace as (simulated seconds, event text) pairs, in file order."""
    events = []
    with open(path, encoding="utf-8") as trace:
        for number, line in enumerate(trace, start=1):
            found = TRACE_LINE.match(line.rstrip("\n"))
            if not found:
                raise ValueError(f"{path}:{number}: not a trace line: {line!r}")
            events.append((float(found.group(1)), found.group(2)))
    return events


def read_store(path):
    """The key-value store file as a dict: integers as int, booleans as bool."""
    values = {}
    with open(path, encoding="utf-8") as store:
        for line in store:
            fields = line.split()
            if len(fields) != 3 or fields[0].startswith("#"):
                continue
            kind, key, value = fields
            values[key] = int(value) if kind == "int" else value == "true"
    return values


class Checks:
    """Collects failed expectations; finish() prints them and gives the exit code."""

    def __init__(self, name):
        self.name = name
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")

    def finish(self):
        for failure in self.failures:
            print(f"{self.name}: FAIL: {failure}", file=sys.stderr)
        if not self.failures:
            print(f"{self.name}: ok")
        return 1 if self.failures else 0


def fresh_folder(path):
    """An empty folder at path (anything there before is removed)."""
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path
