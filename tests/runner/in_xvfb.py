#!/usr/bin/python3
"""Runs a command under an X server of its own and exits with the command's exit code.

    in_xvfb.py [--screen WIDTHxHEIGHT] COMMAND [ARGUMENTS...]

Xvfb picks a free display number itself (-displayfd), so window tests that start at the same time
never race for one, as `xvfb-run -a` can. The server is stopped, by its own process id, at the end.
"""

import os
import subprocess
import sys


class XServer:
    """Xvfb on a display number it picks itself; stopped on exit. `display` is ":N"."""

    def __init__(self, screen=(1280, 1024)):
        self.screen = screen

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            raise SystemExit("in_xvfb: Xvfb did not start")
        self.display = f":{number}"
        return self

    def __exit__(self, *unused):
        self.process.terminate()
        self.process.wait(timeout=10)


def main():
    arguments = sys.argv[1:]
    screen = (1280, 1024)
    if arguments[:1] == ["--screen"] and len(arguments) >= 2:
        screen = tuple(int(side) for side in arguments[1].split("x"))
        arguments = arguments[2:]
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    with XServer(screen) as server:
        return subprocess.run(arguments, env={**os.environ, "DISPLAY": server.display}).returncode


if __name__ == "__main__":
    sys.exit(main())
